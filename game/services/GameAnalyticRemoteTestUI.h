// The remote values view, a developer aid: one row per property of the remote
// configuration record with its current value, and a close button.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/model/GameAnalyticRemoteConfig.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Kel::Analytic {

class GameAnalyticRemoteTestItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> valueTxt;
    void Init(const std::string& name, const std::string& value);
};

class GameAnalyticRemoteTestUI : public engine::Behaviour {
public:
    engine::Prefab itemPrefab;
    engine::Ref<engine::Transform> content;

    // One item under content per entry, in list order.
    void Spawn(const std::vector<RemoteConfig::PropertyEntry>& entries);
    // Bound to the close button: destroys the view.
    void Exit();
};

// The shipped template "GARemoteUnitTest".
engine::GameObject& GARemoteUnitTest(engine::Transform* parent);
// The template's row.
engine::GameObject& GARemoteUnitTestItem(engine::Transform* parent);

}  // namespace Kel::Analytic

// Shipped text and data files, found by path under the assets folder.
// Text resources live at assets/Resources/<path>.json, data assets under
// assets/Data/. A path that would leave the assets folder is refused.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

// An asynchronous text load. It completes in a later frame, when the frame
// loop calls Resources::Pump(); until then IsDone() is false.
class ResourceRequest {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    bool IsDone() const { return done_; }
    // The text once done; nullopt while pending and for a missing or refused resource.
    const std::optional<std::string>& Text() const { return text_; }
    // Runs once when the request completes (at once if it already has).
    void OnCompleted(std::function<void(const ResourceRequest&)> callback);

private:
    friend class Resources;
    void Complete(std::optional<std::string> text);

    std::string path_;
    bool done_ = false;
    std::optional<std::string> text_;
    std::vector<std::function<void(const ResourceRequest&)>> callbacks_;
};

class Resources {
public:
    // The assets folder: the one a test set, else AssetFolder::Path() (next to the binary and so on).
    static std::filesystem::path Root();
    static void SetRootForTests(std::optional<std::filesystem::path> root);

    // The text resource "<path>" (assets/Resources/<path>.json); nullopt when missing or refused (logged).
    static std::optional<std::string> LoadText(const std::string& path);
    // A data asset by its path under assets/Data/ (extension included).
    static std::optional<std::string> LoadData(const std::string& relPath);
    // LoadData parsed as JSON; text that is not JSON is logged and gives nullopt.
    static std::optional<Json> LoadDataJson(const std::string& relPath);

    // LoadText, completed by a later Pump().
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);
    // Called once per frame by the frame loop: completes every request made
    // before this call. Requests made by completion callbacks wait for the next frame.
    static void Pump();
    static size_t PendingCount();
    // Drops pending requests without completing them (scene teardown in tests).
    static void CancelAll();

    // The file a resource path names, or nullopt (logged) when it is unsafe.
    // Exposed for tools that list or write resources.
    static std::optional<std::filesystem::path> ResolveText(const std::string& path);
    static std::optional<std::filesystem::path> ResolveData(const std::string& relPath);
};

}  // namespace engine

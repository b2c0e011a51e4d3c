// A behaviour that writes each lifecycle callback into a shared journal, so
// tests can assert the order of callbacks across objects.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    // Position of the first line equal to s, or -1.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
};

class Probe : public engine::Behaviour {
public:
    Probe(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void Awake() override { journal_.Add(id_ + ".Awake"); }
    void OnEnable() override { journal_.Add(id_ + ".OnEnable"); }
    void Start() override { journal_.Add(id_ + ".Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) journal_.Add(id_ + ".Update");
    }
    void LateUpdate() override {
        if (logUpdates) journal_.Add(id_ + ".LateUpdate");
    }
    void OnDisable() override { journal_.Add(id_ + ".OnDisable"); }
    void OnDestroy() override { journal_.Add(id_ + ".OnDestroy"); }

    int updates = 0;
    bool logUpdates = false;

private:
    Journal& journal_;
    std::string id_;
};

}  // namespace coretest

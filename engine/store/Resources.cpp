/*
 * Turns a relative resource path into file text, either at once or when the frame loop pumps. Both
 * routes go through Resolve, which refuses a path by its written form and then by its resolved
 * location, before ReadFile opens anything. LoadAsync just queues a request; Pump later loads it
 * on the calling thread and runs its callbacks. One mutex covers the queue and the test root, but
 * not the fields of a request.
 */
#include "engine/store/Resources.h"

#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ResourcesState {
    // Not recursive, and Root() locks it, so code holding it must not load or resolve a path.
    std::mutex mutex;
    std::optional<fs::path> testRoot;
    std::deque<std::shared_ptr<ResourceRequest>> pending;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

// Compares whole path components, so /x/assets2 is not inside /x/assets although the text starts
// the same. A path counts as inside itself.
bool IsInside(const fs::path& child, const fs::path& parent) {
    auto c = child.begin();
    for (auto p = parent.begin(); p != parent.end(); ++p, ++c) {
        if (p->empty()) continue;  // a trailing separator
        if (c == child.end() || *c != *p) return false;
    }
    return true;
}

// Checks the written form first (so no file outside is even looked at), then
// the resolved form, which catches symbolic links that point out of the folder.
std::optional<fs::path> Resolve(const std::string& path, const fs::path& area, const std::string& suffix) {
    auto refuse = [&](const char* why) -> std::optional<fs::path> {
        // The path may come from outside; keep control characters out of the log.
        std::string shown = path;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        Log::Error("Resources: refused path \"" + shown + "\": " + why);
        return std::nullopt;
    };
    if (path.empty()) return refuse("empty");
    if (path.find('\0') != std::string::npos) return refuse("contains a NUL character");
    const fs::path rel(path);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return refuse("absolute");
    // Any ".." is refused, even in "a/../b", which would stay inside.
    for (const auto& part : rel) {
        if (part == "..") return refuse("leaves the assets folder");
    }
    const fs::path root = Resources::Root();
    std::error_code ec;
    // The root is resolved too: if it sits behind a symbolic link, comparing a resolved file with
    // the unresolved root would refuse valid paths.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return refuse("the assets folder cannot be resolved");
    fs::path file = area / rel;
    // Appends to the last name without a separator: "ui/menu" in area "Resources" becomes
    // Resources/ui/menu.json.
    file += suffix;
    // Weakly canonical accepts a file that does not exist yet, so a missing resource still
    // resolves and is reported by ReadFile instead.
    const fs::path real = fs::weakly_canonical(root / file, ec);
    if (ec || !IsInside(real, realRoot)) return refuse("leaves the assets folder");
    return real;
}

std::optional<std::string> ReadFile(const fs::path& file, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some platforms a directory opens as a stream without error, hence the separate test.
    if (!in || fs::is_directory(file, ec)) {
        Log::Warning("Resources: no resource " + what + " (" + file.string() + ")");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

void ResourceRequest::OnCompleted(std::function<void(const ResourceRequest&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void ResourceRequest::Complete(std::optional<std::string> text) {
    text_ = std::move(text);
    done_ = true;
    // Moved out first because a callback may call OnCompleted again; with done_ already set, that
    // one runs at once and leaves this list alone.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

fs::path Resources::Root() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.testRoot) return *s.testRoot;
    }
    return AssetFolder::Path();
}

void Resources::SetRootForTests(std::optional<fs::path> root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.testRoot = std::move(root);
}

std::optional<fs::path> Resources::ResolveText(const std::string& path) {
    return Resolve(path, "Resources", ".json");
}

std::optional<fs::path> Resources::ResolveData(const std::string& relPath) {
    return Resolve(relPath, "Data", "");
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = ResolveText(path);
    if (!file) return std::nullopt;
    return ReadFile(*file, "\"" + path + "\"");
}

std::optional<std::string> Resources::LoadData(const std::string& relPath) {
    auto file = ResolveData(relPath);
    if (!file) return std::nullopt;
    return ReadFile(*file, "\"" + relPath + "\"");
}

std::optional<Json> Resources::LoadDataJson(const std::string& relPath) {
    auto text = LoadData(relPath);
    if (!text) return std::nullopt;
    // With exceptions off, bad text yields a discarded value. The JSON text null is valid and
    // comes back as a Json, not nullopt.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("Resources: data asset \"" + relPath + "\" is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>(path);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(request);
    return request;
}

void Resources::Pump() {
    std::deque<std::shared_ptr<ResourceRequest>> due;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Swapping empties the queue and lets the lock go before loading: LoadText and callbacks
        // that call LoadAsync take the same mutex and would deadlock.
        due.swap(s.pending);
    }
    for (auto& request : due) request->Complete(LoadText(request->Path()));
}

size_t Resources::PendingCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

// Dropped requests stay not done and their callbacks do not run; a batch Pump has already taken is
// unaffected.
void Resources::CancelAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
}

}  // namespace engine

#include "platform/LocalPurchaseStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace platform {
namespace {

std::optional<engine::Json> ReadJsonFile(const std::filesystem::path& file, bool& present) {
    // Never waits on a FIFO or a device in place of the file.
    const engine::FileRead read = engine::ReadRegularFile(file);
    present = read.status != engine::FileRead::Status::Missing;
    if (!read.Ok()) {
        if (present) engine::Log::Error("Can not read " + file.string() + ": it " + read.problem);
        return std::nullopt;
    }
    auto json = engine::Json::parse(read.text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// Writes beside the target, forces the bytes to the disk and renames over it.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && std::rename(temp.c_str(), file.c_str()) == 0;
}

}  // namespace

std::optional<StoreProduct> PurchaseStore::Product(const std::string& productId) const {
    for (auto& p : Products()) {
        if (p.id == productId) return p;
    }
    return std::nullopt;
}

std::vector<StoreProduct> ReadStoreCatalogue(const std::filesystem::path& file) {
    const std::string name = file.string();
    bool present = false;
    auto json = ReadJsonFile(file, present);
    if (!json || !json->is_object() || !(*json).contains("products") || !(*json)["products"].is_array()) {
        engine::Log::Error("Store catalogue " + name +
                           (present ? " is not a list of products" : " is missing") + "; nothing is on sale");
        return {};
    }
    std::vector<StoreProduct> out;
    const auto& list = (*json)["products"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string where = name + ": products[" + std::to_string(i) + "]";
        auto text = [&](const char* key) -> std::optional<std::string> {
            if (!e.contains(key) || !e[key].is_string()) return std::nullopt;
            return e[key].get<std::string>();
        };
        auto id = text("id"), type = text("type"), priceText = text("priceText"), currency = text("currency");
        if (!e.is_object() || !id || id->empty() || !type ||
            (*type != "consumable" && *type != "subscription") || !priceText || !currency ||
            currency->size() != 3 || !e.contains("price") || !e["price"].is_number() ||
            e["price"].get<double>() < 0) {
            engine::Log::Error(where +
                               " lacks an id, a type (consumable or subscription), a price text, a price "
                               "or a currency code; left out");
            continue;
        }
        StoreProduct p;
        p.id = *id;
        p.type = *type == "subscription" ? ProductType::Subscription : ProductType::Consumable;
        p.title = text("title").value_or(p.id);
        p.priceText = *priceText;
        p.price = e["price"].get<double>();
        p.currency = *currency;
        p.packageType = text("packageType").value_or("");
        if (std::any_of(out.begin(), out.end(), [&](const StoreProduct& q) { return q.id == p.id; })) {
            engine::Log::Error(where + " repeats the product " + p.id + "; left out");
            continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

LocalPurchaseStore::LocalPurchaseStore(StoreSimulation simulation, std::vector<StoreProduct> catalogue,
                                       std::filesystem::path purchasesFile, MainThreadQueue& queue,
                                       PurchaseSheet* sheet)
    : simulation_(std::move(simulation)),
      catalogue_(std::move(catalogue)),
      file_(std::move(purchasesFile)),
      queue_(queue),
      sheet_(sheet) {
    if (simulation_.outcomes.empty()) simulation_.outcomes = {"sheet"};
    Load();
}

void LocalPurchaseStore::Load() {
    bool present = false;
    auto json = ReadJsonFile(file_, present);
    if (!present) return;
    auto broken = [&](const std::string& why) {
        std::filesystem::path aside = file_;
        aside += ".broken";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        engine::Log::Error("Purchases file " + file_.string() + " " + why + "; set aside as " +
                           aside.string() + ", starting with no purchases");
        unfinished_.clear();
        owned_.clear();
    };
    if (!json || !json->is_object()) return broken("is not JSON");
    const auto& j = *json;
    if (j.contains("nextTransaction") && j["nextTransaction"].is_number_integer())
        nextTransaction_ = std::max<long long>(1, j["nextTransaction"].get<long long>());
    if (j.contains("unfinished") && j["unfinished"].is_array()) {
        for (const auto& e : j["unfinished"]) {
            if (!e.is_object() || !e.contains("transactionId") || !e["transactionId"].is_string() ||
                !e.contains("productId") || !e["productId"].is_string())
                return broken("holds an unreadable purchase");
            unfinished_.push_back({e["transactionId"].get<std::string>(), e["productId"].get<std::string>()});
        }
    }
    if (j.contains("subscriptions") && j["subscriptions"].is_array()) {
        for (const auto& e : j["subscriptions"]) {
            if (!e.is_string()) return broken("holds an unreadable subscription");
            owned_.push_back(e.get<std::string>());
        }
    }
}

bool LocalPurchaseStore::Save() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["nextTransaction"] = nextTransaction_;
    j["unfinished"] = engine::OrderedJson::array();
    for (const auto& p : unfinished_)
        j["unfinished"].push_back({{"transactionId", p.transactionId}, {"productId", p.productId}});
    j["subscriptions"] = owned_;
    if (WriteWhole(file_, j.dump(2) + "\n")) return true;
    engine::Log::Error("Can not write the purchases file " + file_.string());
    return false;
}

void LocalPurchaseStore::Purchase(const std::string& productId,
                                  std::function<void(const PurchaseResult&)> onDone) {
    auto answer = [this, onDone](PurchaseStatus status, std::string message) {
        queue_.Post([onDone, status, message] {
            if (onDone) onDone(PurchaseResult{status, message, {}});
        });
    };
    const auto product = Product(productId);
    if (!product) return answer(PurchaseStatus::Failed, "Unknown product " + productId);
    if (running_) return answer(PurchaseStatus::Failed, "A purchase is already running");
    // As a real store does, an owned subscription is not sold (and charged) a second time.
    if (product->type == ProductType::Subscription &&
        std::find(owned_.begin(), owned_.end(), productId) != owned_.end())
        return answer(PurchaseStatus::Failed, "The subscription " + productId + " is already owned");
    running_ = true;
    const std::string outcome = simulation_.outcomes[nextOutcome_++ % simulation_.outcomes.size()];
    engine::Log::Info("[local store] purchase of " + productId + ": " + outcome);
    queue_.PostDelayed(simulation_.delaySeconds, [this, outcome, p = *product, onDone] {
        auto end = [this, onDone](PurchaseStatus status, const std::string& message) {
            running_ = false;
            if (onDone) onDone(PurchaseResult{status, message, {}});
        };
        if (outcome == "failure") return end(PurchaseStatus::Failed, simulation_.failureMessage);
        if (outcome == "cancel") return end(PurchaseStatus::Cancelled, "The purchase was cancelled");
        if (outcome == "sheet" && sheet_) {
            sheet_->Present(p, [this, p, onDone, end](bool buy) {
                // The sheet answers from a button; the outcome still arrives in a later frame.
                queue_.Post([this, p, onDone, end, buy] {
                    if (buy) return Complete(p, onDone);
                    end(PurchaseStatus::Cancelled, "The purchase was cancelled");
                });
            });
            return;
        }
        Complete(p, onDone);
    });
}

void LocalPurchaseStore::Complete(const StoreProduct& product,
                                  std::function<void(const PurchaseResult&)> onDone) {
    running_ = false;
    StorePurchase purchase{"local-" + std::to_string(nextTransaction_++), product.id};
    if (product.type == ProductType::Subscription) {
        if (std::find(owned_.begin(), owned_.end(), product.id) == owned_.end()) owned_.push_back(product.id);
    } else {
        unfinished_.push_back(purchase);
    }
    // The purchase is on the disk before the game hears of it, so a kill now
    // delivers it at the next start.
    if (!Save()) {
        if (product.type == ProductType::Consumable) unfinished_.pop_back();
        if (onDone)
            onDone(PurchaseResult{PurchaseStatus::Failed, "The store could not record the purchase", {}});
        return;
    }
    if (onDone) onDone(PurchaseResult{PurchaseStatus::Success, "", purchase});
}

void LocalPurchaseStore::FinishPurchase(const std::string& transactionId) {
    auto it = std::find_if(unfinished_.begin(), unfinished_.end(),
                           [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    if (it == unfinished_.end()) {
        engine::Log::Warning("[local store] no unfinished purchase " + transactionId + " to finish");
        return;
    }
    const StorePurchase finished = *it;
    const auto at = unfinished_.erase(it);
    if (!Save()) {
        // The file still lists it as pending, and so does the next start: keep saying so now, so the
        // game keeps its record that the purchase was granted.
        unfinished_.insert(at, finished);
        engine::Log::Warning("[local store] the purchase " + transactionId + " stays pending");
    }
}

}  // namespace platform

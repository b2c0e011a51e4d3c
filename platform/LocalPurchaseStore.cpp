/*
 * Simulates a shop: it reads a catalogue, plays purchases with scripted outcomes or a sheet, and
 * keeps unfinished purchases and owned subscriptions in a JSON file. The constructor loads that
 * file. A purchase then goes from Purchase through the queue to Complete, which saves before it
 * reports success. A consumable stays in the unfinished list until FinishPurchases removes it, so
 * the game has to finish a purchase after granting it. One purchase runs at a time, guarded by
 * running_.
 */
#include "platform/LocalPurchaseStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace platform {
namespace {

// The flag present is set before the first return, so a caller can tell a missing file (no value,
// present false) from one that can not be read or parsed (no value, present true).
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

// Writes beside the target, forces the bytes to the disk and renames over it. A write that fails
// takes its half-written copy away with it.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    // The copy sits in the same directory as the target, because rename replaces a file in one
    // step only within a file system. A reader sees the old text or the new one, not a mixture.
    std::filesystem::path temp = file;
    temp += ".tmp";
    // Whatever lies at the temporary name is a leftover of ours: taken away first, so the copy is
    // always a new regular file (a FIFO left there would hold the write forever).
    ::unlink(temp.c_str());
    // O_EXCL and O_NOFOLLOW make the open fail if something, a symbolic link included, has
    // appeared at the name since the unlink.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    size_t done = 0;
    while (written && done < text.size()) {
        // A write may take fewer bytes than asked for, so the loop goes on from done: with 100
        // bytes and a first write of 60, the next one asks for 40.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            written = false;
        else
            done += static_cast<size_t>(n);
    }
    // The sync comes before the rename, so the target's name does not move to a file whose bytes
    // have not reached the disk.
    written = written && ::fsync(fd) == 0;
    ::close(fd);
    if (written && std::rename(temp.c_str(), file.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// The number of a transaction id the local store made ("local-12" is 12), 0 for any other.
long long TransactionNumber(const std::string& id) {
    // The bare prefix "local-" has no digits and gives 0. Load uses the number to move its counter
    // past the ids in the file: with "local-12" unfinished and a stored counter of 5, the next id
    // is 13.
    constexpr std::string_view prefix = "local-";
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return 0;
    long long n = 0;
    for (size_t i = prefix.size(); i < id.size(); ++i) {
        // The limit is tested before the multiplication, so n is at most 2^53 there and ten times
        // that still fits a long long. A longer number counts as a foreign id and gives 0.
        if (id[i] < '0' || id[i] > '9' || n > (1LL << 53)) return 0;
        n = n * 10 + (id[i] - '0');
    }
    return n;
}

}  // namespace

// Searches what Products() returns and hands back a copy of the first match, so the result does
// not depend on the list staying alive.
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
    // A file that does not parse and one without a products array end alike, with an empty
    // catalogue. Only the wording of the error depends on present.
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
        // Gives no value for a missing key and for one that is not a string. It can run before the
        // is_object test below, since contains is false on a value that is not an object.
        auto text = [&](const char* key) -> std::optional<std::string> {
            if (!e.contains(key) || !e[key].is_string()) return std::nullopt;
            return e[key].get<std::string>();
        };
        auto id = text("id"), type = text("type"), priceText = text("priceText"), currency = text("currency");
        // One bad entry is left out and the others stay on sale. A price of 0 is accepted and a
        // negative one is not; of the currency only the length of three is checked.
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
        // The title and the package type are optional: the title falls back to the product id, the
        // package type to an empty text.
        p.title = text("title").value_or(p.id);
        p.priceText = *priceText;
        p.price = e["price"].get<double>();
        p.currency = *currency;
        p.packageType = text("packageType").value_or("");
        // Ids have to be unique because Product finds a product by id alone; the first entry with
        // an id wins.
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
    // Purchase takes the outcome index modulo the size of this list, so the list must not be
    // empty.
    if (simulation_.outcomes.empty()) simulation_.outcomes = {"sheet"};
    Load();
}

void LocalPurchaseStore::Load() {
    bool present = false;
    auto json = ReadJsonFile(file_, present);
    // No file means no purchases yet, which is not an error; the members keep their initial
    // values.
    if (!present) return;
    const std::string name = "Purchases file " + file_.string();
    std::filesystem::path aside = file_;
    aside += ".broken";
    if (!json || !json->is_object()) {
        std::error_code ec;
        // Moved away rather than left in place, because the next Save would replace it. The error
        // code overload keeps a failed rename from throwing out of the constructor.
        std::filesystem::rename(file_, aside, ec);
        engine::Log::Error(name + " is not JSON; set aside as " + aside.string() +
                           ", starting with no purchases");
        return;
    }
    // Each field or entry that does not read is logged and left out; the rest is kept.
    bool dropped = false;
    auto drop = [&](const std::string& what) {
        engine::Log::Error(name + " " + what + "; left out");
        dropped = true;
    };
    const auto& j = *json;
    if (j.contains("nextTransaction")) {
        // A value such as 7.0 is not an integer in JSON terms and is dropped. Zero and negative
        // integers are raised to 1.
        if (j["nextTransaction"].is_number_integer())
            nextTransaction_ = std::max<long long>(1, j["nextTransaction"].get<long long>());
        else
            drop("holds a nextTransaction that is not a whole number");
    }
    if (j.contains("unfinished")) {
        if (!j["unfinished"].is_array()) {
            drop("holds an unfinished list that is not a list");
        } else {
            const auto& list = j["unfinished"];
            for (size_t i = 0; i < list.size(); ++i) {
                const auto& e = list[i];
                const std::string where = "unfinished[" + std::to_string(i) + "]";
                if (!e.is_object() || !e.contains("transactionId") || !e["transactionId"].is_string() ||
                    !e.contains("productId") || !e["productId"].is_string()) {
                    drop("holds an unreadable purchase at " + where);
                    continue;
                }
                StorePurchase p{e["transactionId"].get<std::string>(), e["productId"].get<std::string>(), {}};
                // A payload that does not read costs only the payload: the purchase stays in the
                // list with an empty one, so it can still be delivered.
                if (e.contains("payload")) {
                    if (e["payload"].is_string())
                        p.payload = e["payload"].get<std::string>();
                    else
                        drop("holds a payload that is not text at " + where);
                }
                // FinishPurchases removes by transaction id, so an id may stand in the list only
                // once; the first entry is kept.
                if (std::any_of(unfinished_.begin(), unfinished_.end(),
                                [&](const StorePurchase& q) { return q.transactionId == p.transactionId; })) {
                    drop("lists the purchase " + p.transactionId + " twice, at " + where);
                    continue;
                }
                unfinished_.push_back(std::move(p));
            }
        }
    }
    if (j.contains("subscriptions")) {
        const auto& subs = j["subscriptions"];
        // Adds an id only if it is not there yet, so a subscription listed twice in the file is
        // owned once.
        auto own = [&](const std::string& id) {
            if (std::find(owned_.begin(), owned_.end(), id) == owned_.end()) owned_.push_back(id);
        };
        if (subs.is_string()) {
            // One subscription written as text is still owned.
            engine::Log::Error(name + " holds the subscriptions as text, not a list; " +
                               subs.get<std::string>() + " is taken as owned");
            dropped = true;
            own(subs.get<std::string>());
        } else if (!subs.is_array()) {
            drop("holds a subscriptions list that is not a list");
        } else {
            for (size_t i = 0; i < subs.size(); ++i) {
                if (subs[i].is_string())
                    own(subs[i].get<std::string>());
                else
                    drop("holds an unreadable subscription at subscriptions[" + std::to_string(i) + "]");
            }
        }
    }
    // A transaction id is never handed out twice, whatever the counter says.
    for (const auto& p : unfinished_)
        nextTransaction_ = std::max(nextTransaction_, TransactionNumber(p.transactionId) + 1);
    if (dropped) {
        // The next write replaces the file with what was read; the file as it was stays beside it.
        std::error_code ec;
        // A copy, not a move: the purchases file stays in place and can be read again at the next
        // start if nothing is saved before then. An earlier file at the aside name is overwritten.
        std::filesystem::copy_file(file_, aside, std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) engine::Log::Error(name + " as it was is kept as " + aside.string());
    }
}

// Writes the whole state each time, in the form Load reads. On failure it logs and returns false,
// and the caller decides what to undo in memory.
bool LocalPurchaseStore::Save() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["nextTransaction"] = nextTransaction_;
    j["unfinished"] = engine::OrderedJson::array();
    for (const auto& p : unfinished_) {
        engine::OrderedJson e = {{"transactionId", p.transactionId}, {"productId", p.productId}};
        // An empty payload is left out; Load gives a purchase without this key an empty payload,
        // so nothing is lost.
        if (!p.payload.empty()) e["payload"] = p.payload;
        j["unfinished"].push_back(std::move(e));
    }
    j["subscriptions"] = owned_;
    if (WriteWhole(file_, j.dump(2) + "\n")) return true;
    engine::Log::Error("Can not write the purchases file " + file_.string());
    return false;
}

void LocalPurchaseStore::Purchase(const std::string& productId, const std::string& payload,
                                  std::function<void(const PurchaseResult&)> onDone) {
    // Refusals go through the queue too, so onDone does not run while the caller is still inside
    // Purchase. They leave running_ alone, since it may belong to another purchase.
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
    // The outcomes are used in turn and start over at the end: with "cancel" and "failure" listed,
    // accepted purchases alternate between the two. A refused purchase has returned above and uses
    // up no outcome.
    const std::string outcome = simulation_.outcomes[nextOutcome_++ % simulation_.outcomes.size()];
    engine::Log::Info("[local store] purchase of " + productId + ": " + outcome);
    queue_.PostDelayed(simulation_.delaySeconds, [this, outcome, p = *product, payload, onDone] {
        // Ends a purchase that sold nothing. running_ is cleared before the callback, so the
        // callback may start the next purchase.
        auto end = [this, onDone](PurchaseStatus status, const std::string& message) {
            running_ = false;
            if (onDone) onDone(PurchaseResult{status, message, {}});
        };
        if (outcome == "failure") return end(PurchaseStatus::Failed, simulation_.failureMessage);
        if (outcome == "cancel") return end(PurchaseStatus::Cancelled, "The purchase was cancelled");
        // Without a sheet this outcome falls through to Complete and the purchase succeeds, as it
        // does for a text that is not one of the three tested here.
        if (outcome == "sheet" && sheet_) {
            sheet_->Present(p, [this, p, payload, onDone, end](bool buy) {
                // The sheet answers from a button; the outcome still arrives in a later frame.
                queue_.Post([this, p, payload, onDone, end, buy] {
                    // running_ stays true while the sheet is open and until this call runs, so a
                    // second purchase is refused in the meantime.
                    if (buy) return Complete(p, payload, onDone);
                    end(PurchaseStatus::Cancelled, "The purchase was cancelled");
                });
            });
            return;
        }
        Complete(p, payload, onDone);
    });
}

void LocalPurchaseStore::Complete(const StoreProduct& product, const std::string& payload,
                                  std::function<void(const PurchaseResult&)> onDone) {
    // The counter moves on even if the save below fails, so the number is not given to a later
    // purchase in this run.
    StorePurchase purchase{"local-" + std::to_string(nextTransaction_++), product.id, payload};
    if (product.type == ProductType::Subscription) {
        // A subscription is recorded as owned and does not enter the unfinished list, so there is
        // nothing to finish for it. Only a consumable waits for FinishPurchases.
        if (std::find(owned_.begin(), owned_.end(), product.id) == owned_.end()) owned_.push_back(product.id);
    } else {
        unfinished_.push_back(purchase);
    }
    // The purchase is on the disk before the game hears of it, so a kill now
    // delivers it at the next start.
    const bool saved = Save();
    // Takes back the entry pushed above, which is still the last one, so a consumable reported as
    // failed is not delivered later.
    if (!saved && product.type == ProductType::Consumable) unfinished_.pop_back();
    // The purchase runs until its answer is handed over.
    running_ = false;
    if (!saved) {
        if (onDone)
            onDone(PurchaseResult{PurchaseStatus::Failed, "The store could not record the purchase", {}});
        return;
    }
    if (onDone) onDone(PurchaseResult{PurchaseStatus::Success, "", purchase});
}

void LocalPurchaseStore::FinishPurchase(const std::string& transactionId) {
    FinishPurchases({transactionId});
}

// Finishes several purchases with a single save, so the file drops all of them or none.
void LocalPurchaseStore::FinishPurchases(const std::vector<std::string>& transactionIds) {
    std::set<std::string> pending;
    for (const auto& p : unfinished_) pending.insert(p.transactionId);
    // A set, so an id passed twice counts once. With local-1 and local-2 pending, the ids local-2,
    // local-2 and local-9 finish one purchase and log one warning, for local-9.
    std::set<std::string> finishing;
    for (const auto& id : transactionIds) {
        if (pending.count(id) == 0)
            engine::Log::Warning("[local store] no unfinished purchase " + id + " to finish");
        else
            finishing.insert(id);
    }
    std::vector<StorePurchase> kept;
    kept.reserve(unfinished_.size());
    for (auto& p : unfinished_)
        if (finishing.count(p.transactionId) == 0) kept.push_back(p);
    const size_t finished = unfinished_.size() - kept.size();
    // With nothing to remove the file is not rewritten.
    if (finished == 0) return;
    // After the swap kept holds the full former list, which is what the second swap puts back if
    // the save fails.
    std::swap(unfinished_, kept);
    if (Save()) return;
    // The file still lists them as pending, and so does the next start: keep saying so now, so the
    // game keeps its record that they were granted.
    std::swap(unfinished_, kept);
    engine::Log::Warning("[local store] " + std::to_string(finished) + " finished purchase(s) stay pending");
}

}  // namespace platform

#include "engine/store/PageSalvage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "engine/base/RegularFile.h"

namespace engine {
namespace {

// The layout of SQLite's files, as far as reading table rows needs it: a 100-byte file header on
// page 1, b-tree pages (table interior 5, table leaf 13), overflow chains, the freelist, and the
// write-ahead log's header and frames.
constexpr char kFileMagic[] = "SQLite format 3";
constexpr uint8_t kTableInterior = 5;
constexpr uint8_t kTableLeaf = 13;
constexpr uint32_t kLogMagic = 0x377f0682;
constexpr size_t kLogHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr int kMaxDepth = 40;

uint32_t Get4(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t Get4Little(const uint8_t* p) {
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}
uint32_t Get2(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

bool ValidPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// A variable-length integer in [p, end): its length in bytes, or 0 when it runs past the end.
size_t GetVarint(const uint8_t* p, const uint8_t* end, uint64_t& v) {
    v = 0;
    for (size_t i = 0; i < 8; ++i) {
        if (p + i >= end) return 0;
        v = (v << 7) | (p[i] & 0x7f);
        if ((p[i] & 0x80) == 0) return i + 1;
    }
    if (p + 8 >= end) return 0;
    v = (v << 8) | p[8];
    return 9;
}

const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// The log's committed pages: the newest copy of each, and the size of the file they describe.
struct LogPages {
    uint32_t pageSize = 0;
    uint32_t filePages = 0;
    std::map<uint32_t, const uint8_t*> latest;
};

void Checksum(bool bigEndian, const uint8_t* data, size_t size, uint32_t& s1, uint32_t& s2) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint32_t a = bigEndian ? Get4(data + i) : Get4Little(data + i);
        const uint32_t b = bigEndian ? Get4(data + i + 4) : Get4Little(data + i + 4);
        s1 += a + s2;
        s2 += b + s1;
    }
}

// Frames count only while their salts match the header's and their running checksum holds, and
// only up to the last frame that ends a commit: a write cut off by a kill is left out.
std::optional<LogPages> ReadLog(const std::string& log) {
    if (log.size() < kLogHeader) return std::nullopt;
    const uint8_t* h = Bytes(log);
    const uint32_t magic = Get4(h);
    if ((magic & ~1u) != kLogMagic) return std::nullopt;
    const bool bigEndian = (magic & 1u) != 0;
    LogPages out;
    out.pageSize = Get4(h + 8);
    if (!ValidPageSize(out.pageSize)) return std::nullopt;
    uint32_t s1 = 0, s2 = 0;
    Checksum(bigEndian, h, 24, s1, s2);
    if (s1 != Get4(h + 24) || s2 != Get4(h + 28)) return std::nullopt;
    const uint32_t salt1 = Get4(h + 16), salt2 = Get4(h + 20);
    const size_t frame = kFrameHeader + out.pageSize;
    std::map<uint32_t, const uint8_t*> pending;
    for (size_t at = kLogHeader; at + frame <= log.size(); at += frame) {
        const uint8_t* f = h + at;
        const uint32_t page = Get4(f);
        if (page == 0 || Get4(f + 8) != salt1 || Get4(f + 12) != salt2) break;
        Checksum(bigEndian, f, 8, s1, s2);
        Checksum(bigEndian, f + kFrameHeader, out.pageSize, s1, s2);
        if (s1 != Get4(f + 16) || s2 != Get4(f + 20)) break;
        pending[page] = f + kFrameHeader;
        if (const uint32_t commitSize = Get4(f + 4); commitSize != 0) {
            for (const auto& [p, data] : pending) out.latest[p] = data;
            pending.clear();
            out.filePages = commitSize;
        }
    }
    if (out.filePages == 0) return std::nullopt;
    return out;
}

// The pages as SQLite would see them: the file's, with the log's newer copies over them.
struct Image {
    uint32_t pageSize = 0;
    uint32_t usable = 0;
    std::vector<const uint8_t*> pages;  // page n at [n - 1]; nullptr where nothing is left
    std::vector<bool> fromLog;

    uint32_t Count() const { return static_cast<uint32_t>(pages.size()); }
    const uint8_t* Page(uint64_t n) const { return n >= 1 && n <= pages.size() ? pages[n - 1] : nullptr; }
};

// Fills img (which keeps pointers into the file's bytes and the log's).
void BuildImage(const std::string& file, const std::optional<LogPages>& log, uint32_t pageSize, Image& img) {
    img.pageSize = pageSize;
    const bool useLog = log && log->pageSize == pageSize;
    uint64_t count = (file.size() + pageSize - 1) / pageSize;
    if (useLog) {
        // The last commit gives the size; pages past both the file and the log hold nothing.
        const uint64_t lastInLog = log->latest.empty() ? 0 : log->latest.rbegin()->first;
        count = std::min<uint64_t>(log->filePages, std::max(count, lastInLog));
    }
    img.pages.assign(count, nullptr);
    img.fromLog.assign(count, false);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t start = i * pageSize;
        // A page cut off by the end of the file is left out: its cells sit at its end, and what
        // is left of it cannot be told from what was there.
        if (start + pageSize <= file.size()) img.pages[i] = Bytes(file) + start;
    }
    if (useLog) {
        for (const auto& [page, data] : log->latest) {
            if (page > count) continue;
            img.pages[page - 1] = data;
            img.fromLog[page - 1] = true;
        }
    }
    uint32_t reserved = 0;
    if (const uint8_t* first = img.Page(1); first && std::equal(kFileMagic, kFileMagic + 16, first))
        reserved = first[20];
    img.usable = pageSize >= reserved + 480 ? pageSize - reserved : pageSize;
}

// One column of a record.
using Value = std::variant<std::monostate, int64_t, double, std::string, SalvagedCell::Blob>;

// The columns of a record, or nullopt when its header or a value runs past its bytes.
std::optional<std::vector<Value>> DecodeRecord(const std::string& payload) {
    const uint8_t* p = Bytes(payload);
    const uint8_t* end = p + payload.size();
    uint64_t headerSize = 0;
    size_t n = GetVarint(p, end, headerSize);
    if (n == 0 || headerSize < n || headerSize > payload.size()) return std::nullopt;
    std::vector<uint64_t> types;
    for (size_t at = n; at < headerSize;) {
        uint64_t type = 0;
        const size_t used = GetVarint(p + at, p + headerSize, type);
        if (used == 0 || type == 10 || type == 11) return std::nullopt;
        types.push_back(type);
        at += used;
        if (types.size() > 64) return std::nullopt;
    }
    std::vector<Value> columns;
    size_t at = headerSize;
    for (uint64_t type : types) {
        static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
        size_t size = 0;
        if (type <= 6)
            size = kIntBytes[type];
        else if (type == 7)
            size = 8;
        else if (type >= 12)
            size = static_cast<size_t>((type - 12) / 2);
        if (size > payload.size() - at) return std::nullopt;
        const uint8_t* v = p + at;
        if (type == 0) {
            columns.emplace_back(std::monostate{});
        } else if (type <= 6) {
            uint64_t u = (v[0] & 0x80) ? ~uint64_t{0} : 0;  // sign extension
            for (size_t i = 0; i < size; ++i) u = (u << 8) | v[i];
            columns.emplace_back(static_cast<int64_t>(u));
        } else if (type == 7) {
            uint64_t u = 0;
            for (size_t i = 0; i < 8; ++i) u = (u << 8) | v[i];
            double d;
            static_assert(sizeof d == sizeof u);
            std::memcpy(&d, &u, sizeof d);
            columns.emplace_back(d);
        } else if (type == 8 || type == 9) {
            columns.emplace_back(static_cast<int64_t>(type - 8));
        } else if (type % 2 == 1) {
            columns.emplace_back(std::string(reinterpret_cast<const char*>(v), size));
        } else {
            columns.emplace_back(SalvagedCell::Blob{std::string(reinterpret_cast<const char*>(v), size)});
        }
        at += size;
    }
    return columns;
}

class Reader {
public:
    explicit Reader(const Image& img) : img_(img), role_(img.Count(), Role::None) {}

    PageSalvageResult Run() {
        PageSalvageResult out;
        MarkFreelist();
        std::optional<uint32_t> root = PrefsRoot();
        // A file whose schema page is gone: a fresh store makes its table first, on page 2.
        if (!root && IsTablePage(2)) root = 2;
        bool whole = false;
        if (root && IsTablePage(*root)) {
            std::vector<uint32_t> leaves;
            whole = Walk(*root, leaves);
            for (uint32_t leaf : leaves) ReadLeaf(leaf, true, out);
        }
        out.tableWhole = whole;
        // Leaves the table no longer leads to still hold their rows; a whole table has none.
        if (!whole) {
            for (uint32_t n = 2; n <= img_.Count(); ++n) {
                if (role_[n - 1] != Role::None || !IsTablePage(n) || img_.Page(n)[0] != kTableLeaf) continue;
                ReadLeaf(n, false, out);
            }
        }
        out.anyPages = !out.cells.empty() || !out.unreadable.empty();
        return out;
    }

private:
    enum class Role : uint8_t { None, Tree, Free };

    uint32_t HeaderAt(uint32_t n) const { return n == 1 ? 100 : 0; }

    bool IsTablePage(uint32_t n) const {
        const uint8_t* page = img_.Page(n);
        if (!page) return false;
        const uint32_t h = HeaderAt(n);
        const uint8_t type = page[h];
        if (type != kTableInterior && type != kTableLeaf) return false;
        const uint32_t header = type == kTableLeaf ? 8 : 12;
        return h + header + 2 * Get2(page + h + 3) <= img_.usable;
    }

    void MarkFreelist() {
        const uint8_t* first = img_.Page(1);
        if (!first || !std::equal(kFileMagic, kFileMagic + 16, first)) return;
        uint32_t trunk = Get4(first + 32);
        for (uint32_t steps = 0; trunk != 0 && steps < img_.Count(); ++steps) {
            const uint8_t* page = img_.Page(trunk);
            if (!page || role_[trunk - 1] != Role::None) return;
            role_[trunk - 1] = Role::Free;
            const uint32_t leaves = std::min<uint32_t>(Get4(page + 4), img_.usable / 4 - 2);
            for (uint32_t i = 0; i < leaves; ++i) {
                const uint32_t leaf = Get4(page + 8 + 4 * i);
                if (leaf >= 1 && leaf <= img_.Count() && role_[leaf - 1] == Role::None)
                    role_[leaf - 1] = Role::Free;
            }
            trunk = Get4(page);
        }
    }

    // The root page of the prefs table, read from the schema table on page 1.
    std::optional<uint32_t> PrefsRoot() {
        const uint8_t* first = img_.Page(1);
        if (!first || !std::equal(kFileMagic, kFileMagic + 16, first) || !IsTablePage(1)) return std::nullopt;
        std::vector<uint32_t> leaves;
        Walk(1, leaves);
        PageSalvageResult schema;
        uint32_t root = 0;
        for (uint32_t leaf : leaves)
            ReadCells(
                leaf,
                [&](int64_t, std::vector<Value>& row) {
                    if (row.size() != 5) return;
                    const auto* type = std::get_if<std::string>(&row[0]);
                    const auto* name = std::get_if<std::string>(&row[1]);
                    const auto* page = std::get_if<int64_t>(&row[3]);
                    if (type && name && page && *type == "table" && *name == "prefs" && *page > 1 &&
                        *page <= img_.Count())
                        root = static_cast<uint32_t>(*page);
                },
                schema);
        if (root == 0) return std::nullopt;
        return root;
    }

    // The leaves under a table page, in order; false when some page on the way is missing, is not a
    // table page, or was reached before (a loop).
    bool Walk(uint32_t root, std::vector<uint32_t>& leaves) {
        bool whole = true;
        struct Step {
            uint32_t page;
            int depth;
        };
        std::vector<Step> stack{{root, 0}};
        while (!stack.empty()) {
            const Step s = stack.back();
            stack.pop_back();
            if (s.depth > kMaxDepth || !IsTablePage(s.page) || role_[s.page - 1] != Role::None) {
                whole = false;
                continue;
            }
            role_[s.page - 1] = Role::Tree;
            const uint8_t* page = img_.Page(s.page);
            const uint32_t h = HeaderAt(s.page);
            if (page[h] == kTableLeaf) {
                leaves.push_back(s.page);
                continue;
            }
            const uint32_t cells = Get2(page + h + 3);
            std::vector<uint32_t> children;
            for (uint32_t i = 0; i < cells; ++i) {
                const uint32_t at = Get2(page + h + 12 + 2 * i);
                if (at + 4 > img_.usable) {
                    whole = false;
                    continue;
                }
                children.push_back(Get4(page + at));
            }
            children.push_back(Get4(page + h + 8));  // the right-most child
            // Pushed in reverse, so the leaves come out in row order.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back({*it, s.depth + 1});
        }
        return whole;
    }

    // Every cell of a leaf: its row id and columns; a row whose bytes cannot all be read is
    // reported by its id in out.unreadable.
    template <typename OnRow>
    void ReadCells(uint32_t n, OnRow&& onRow, PageSalvageResult& out) {
        const uint8_t* page = img_.Page(n);
        const uint32_t h = HeaderAt(n);
        const uint32_t U = img_.usable;
        const uint8_t* end = page + U;
        const uint32_t cells = Get2(page + h + 3);
        const uint32_t firstCell = h + 8 + 2 * cells;
        // How much of a payload stays on the leaf (the rest goes to overflow pages).
        const uint64_t maxLocal = U - 35;
        const uint64_t minLocal = (uint64_t(U) - 12) * 32 / 255 - 23;
        for (uint32_t i = 0; i < cells; ++i) {
            const uint32_t at = Get2(page + h + 8 + 2 * i);
            if (at < firstCell || at >= U) continue;
            const uint8_t* p = page + at;
            uint64_t size = 0, rowid = 0;
            size_t used = GetVarint(p, end, size);
            if (used == 0) continue;
            p += used;
            used = GetVarint(p, end, rowid);
            if (used == 0) continue;
            p += used;
            // No payload is larger than the pages there are.
            if (size > uint64_t(img_.Count()) * U) continue;
            uint64_t local = size;
            if (size > maxLocal) {
                const uint64_t k = minLocal + (size - minLocal) % (U - 4);
                local = k <= maxLocal ? k : minLocal;
            }
            const bool overflows = local < size;
            if (static_cast<uint64_t>(end - p) < local + (overflows ? 4 : 0)) continue;
            std::string payload(reinterpret_cast<const char*>(p), static_cast<size_t>(local));
            if (overflows) {
                uint32_t next = Get4(p + local);
                uint32_t steps = 0;
                while (payload.size() < size && next != 0 && steps++ < img_.Count()) {
                    const uint8_t* o = img_.Page(next);
                    if (!o || role_[next - 1] != Role::None) break;  // a free page or a table page
                    const size_t take = static_cast<size_t>(std::min<uint64_t>(size - payload.size(), U - 4));
                    payload.append(reinterpret_cast<const char*>(o + 4), take);
                    next = Get4(o);
                }
                if (payload.size() < size) {
                    out.unreadable.push_back(static_cast<int64_t>(rowid));
                    continue;
                }
            }
            std::optional<std::vector<Value>> row = DecodeRecord(payload);
            if (!row) {
                out.unreadable.push_back(static_cast<int64_t>(rowid));
                continue;
            }
            onRow(static_cast<int64_t>(rowid), *row);
        }
    }

    void ReadLeaf(uint32_t n, bool inTable, PageSalvageResult& out) {
        ReadCells(
            n,
            [&](int64_t rowid, std::vector<Value>& row) {
                // The prefs table's rows: key and kind as text, then the value.
                if (row.size() != 3) return;
                auto* key = std::get_if<std::string>(&row[0]);
                auto* kind = std::get_if<std::string>(&row[1]);
                if (!key || !kind) return;
                SalvagedCell cell;
                cell.rowid = rowid;
                cell.key = std::move(*key);
                cell.kind = std::move(*kind);
                cell.value = std::move(row[2]);
                cell.inTable = inTable;
                cell.fromLog = img_.fromLog[n - 1];
                out.cells.push_back(std::move(cell));
            },
            out);
    }

    const Image& img_;
    std::vector<Role> role_;
};

}  // namespace

PageSalvageResult SalvagePageBytes(const std::string& fileBytes, const std::string& logBytes) {
    const std::optional<LogPages> log = ReadLog(logBytes);
    std::vector<uint32_t> sizes;
    const uint8_t* head = Bytes(fileBytes);
    if (fileBytes.size() >= 100 && std::equal(kFileMagic, kFileMagic + 16, head)) {
        const uint32_t raw = Get2(head + 16);
        const uint32_t size = raw == 1 ? 65536 : raw;
        if (ValidPageSize(size)) sizes.push_back(size);
    }
    if (sizes.empty() && log) sizes.push_back(log->pageSize);
    // Nothing says how large the pages are: each size is tried, and the one that reads most wins.
    if (sizes.empty()) sizes = {1024, 4096, 512, 2048, 8192, 16384, 32768, 65536};
    PageSalvageResult best;
    for (uint32_t size : sizes) {
        Image img;
        BuildImage(fileBytes, log, size, img);
        if (img.Count() == 0) continue;
        PageSalvageResult found = Reader(img).Run();
        if (found.cells.size() > best.cells.size() || (!best.anyPages && found.anyPages))
            best = std::move(found);
    }
    return best;
}

PageSalvageResult SalvagePages(const std::filesystem::path& file, size_t maxBytes) {
    std::filesystem::path logFile = file;
    logFile += "-wal";
    const FileRead main = ReadRegularFile(file, maxBytes);
    const FileRead log = ReadRegularFile(logFile, maxBytes);
    return SalvagePageBytes(main.Ok() ? main.text : std::string(), log.Ok() ? log.text : std::string());
}

}  // namespace engine

// A list with its room inside it: up to N plain values, no heap. Results of the board's move use
// it so that a move costs no allocation; the room is left unwritten until an item is added.
#pragma once
#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>

template <class T, int N>
class FixedList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "FixedList holds plain values only");

public:
    static constexpr int kCapacity = N;

    FixedList() {}
    FixedList(const FixedList& other) : size_(other.size_) { std::copy_n(other.data(), size_, data()); }
    FixedList& operator=(const FixedList& other) {
        size_ = other.size_;
        std::copy_n(other.data(), size_, data());
        return *this;
    }

    // False (and nothing added) when the list is full.
    bool push_back(const T& value) {
        if (size_ >= N) return false;
        ::new (static_cast<void*>(&storage_.items[size_])) T(value);
        ++size_;
        return true;
    }
    // Grows the list by `count` items and answers the room of the first; the caller constructs
    // every one of them in place (placement new) before the list is read. nullptr (and nothing
    // added) when they do not fit.
    T* append_room(int count) {
        if (count < 0 || count > N - size_) return nullptr;
        T* first = &storage_.items[size_];
        size_ += count;
        return first;
    }
    void clear() { size_ = 0; }

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ >= N; }
    const T& operator[](int i) const { return storage_.items[i]; }
    T& operator[](int i) { return storage_.items[i]; }
    const T* data() const { return storage_.items; }
    T* data() { return storage_.items; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    bool contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

    bool operator==(const FixedList& other) const {
        return size_ == other.size_ && std::equal(begin(), end(), other.begin());
    }

private:
    // A union so that the items are not constructed (and the room not written) up front.
    union Storage {
        Storage() {}
        T items[N];
    } storage_;
    int size_ = 0;
};

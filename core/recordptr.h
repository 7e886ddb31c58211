// An owning pointer to a record that a higher layer defines and makes. APPDATA
// owns such records (the documents, the character tables) knowing only their
// names: each carries the deleter of the layer that made it.
#pragma once

#include <memory>

template <typename T> struct RecordDeleter {
    RecordDeleter() = default;
    // Taken from a std::unique_ptr where T is complete: in the layer that defines it.
    RecordDeleter(std::default_delete<T>) : destroy([](T *record) { delete record; }) {}

    void operator()(T *record) const { destroy(record); }

    void (*destroy)(T *) = nullptr;
};

template <typename T> using RecordPtr = std::unique_ptr<T, RecordDeleter<T>>;

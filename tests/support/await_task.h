#pragma once

#include <exception>
#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

namespace brindle::test {

namespace detail {

template <typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr& failure) {
    try {
        co_return co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> captureVoid(QCoro::Task<> task, std::exception_ptr& failure) {
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return true;
}

} // namespace detail

// Runs the task to its end in a nested event loop and returns its value or rethrows its
// failure. QCoro::waitFor alone never returns when the task throws.
template <typename T>
T awaitTask(QCoro::Task<T> task) {
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::captureVoid(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        auto value = QCoro::waitFor(detail::capture(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
}

} // namespace brindle::test

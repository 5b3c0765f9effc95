#pragma once

#include <chrono>
#include <concepts>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "support/run_task.h"

namespace brindle::test {

// Ends a test whose expected failure did not come.
class NoFailure : public std::runtime_error {
public:
    NoFailure()
        : std::runtime_error("the expected failure did not come") {}
};

namespace detail {

[[noreturn]] inline void failNoFailure(const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "the call ended without the expected failure";
    throw NoFailure();
}

} // namespace detail

// The error of type Error that running `task` ends with. Another error passes on; a
// task that succeeds fails the test, at the caller's line, and ends it. (The builtins
// name the caller; clang 14 has no std::source_location.)
template <typename Error, typename T>
Error failureOf(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30),
                const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    try {
        runTask(std::move(task), limit);
    } catch (const Error& error) {
        return error;
    }
    detail::failNoFailure(file, line);
}

// The same for a call that fails before it waits for anything.
template <typename Error, std::invocable Call>
Error failureOf(Call&& call, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    try {
        call();
    } catch (const Error& error) {
        return error;
    }
    detail::failNoFailure(file, line);
}

} // namespace brindle::test

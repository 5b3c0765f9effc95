#pragma once

#include <chrono>
#include <source_location>
#include <stdexcept>
#include <type_traits>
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

[[noreturn]] inline void failNoFailure(const std::source_location& where) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "the call ended without the expected failure";
    throw NoFailure();
}

} // namespace detail

// The error of type Error that running `task` ends with. Another error passes on; a
// task that succeeds fails the test and ends it.
template <typename Error, typename T>
Error failureOf(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30),
                std::source_location where = std::source_location::current()) {
    try {
        runTask(std::move(task), limit);
    } catch (const Error& error) {
        return error;
    }
    detail::failNoFailure(where);
}

// The same for a call that fails before it waits for anything.
template <typename Error, typename Call>
requires std::is_invocable_v<Call&>
    Error failureOf(Call&& call, std::source_location where = std::source_location::current()) {
    try {
        call();
    } catch (const Error& error) {
        return error;
    }
    detail::failNoFailure(where);
}

} // namespace brindle::test

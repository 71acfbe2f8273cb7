#pragma once

#include <optional>
#include <utility>
#include <variant>

#include <QString>

// A value or the reason it could not be had. Callers that branch on the kind of
// failure read `code()`; the message is what a log line or the user sees.
struct Error
{
    int code = 0;
    QString message;

    bool operator==(const Error &) const = default;
};

template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_data(std::in_place_index<0>, std::move(value))
    {}
    Result(Error error)
        : m_data(std::in_place_index<1>, std::move(error))
    {}

    static Result failure(const QString &message, int code = 0) { return Error{code, message}; }

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_data); }
    T &value() & { return std::get<0>(m_data); }
    T &&value() && { return std::get<0>(std::move(m_data)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Error &error() const { return std::get<1>(m_data); }
    QString message() const { return ok() ? QString() : error().message; }
    int code() const { return ok() ? 0 : error().code; }

private:
    std::variant<T, Error> m_data;
};

template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
    {}

    static Result success() { return {}; }
    static Result failure(const QString &message, int code = 0) { return Error{code, message}; }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return *m_error; }
    QString message() const { return ok() ? QString() : m_error->message; }
    int code() const { return ok() ? 0 : m_error->code; }

private:
    std::optional<Error> m_error;
};

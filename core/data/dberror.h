#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QList>

#include <stdexcept>

// An error reported by the database (or by the data layer on its behalf).
// message() is the text the Firebird client produced, one status line per
// line, exactly as the engine words it; kind() classifies it so that the
// error handler and the forms can react without parsing the text again.
class DbError : public std::runtime_error
{
public:
    enum class Kind {
        Other,
        UniqueKey,      // violation of PRIMARY or UNIQUE KEY constraint
        ForeignKey,     // violation of FOREIGN KEY constraint
        NotNull,        // validation error ... value "*** null ***"
        Validation,     // other CHECK / domain validation
        Truncation,     // string right truncation
        Conversion,     // conversion error from string / arithmetic overflow
        LockConflict,   // lock conflict, deadlock, update conflict
        RecordChanged,  // row to update or delete no longer found
        ConnectionLost, // the attachment is gone (network, shutdown)
        Unavailable,    // database file or server cannot be reached
        Login,          // user name or password refused
        Syntax,         // bad SQL, unknown table or column
        Usage           // wrong use of the data layer (bad parameter, closed dataset)
    };

    DbError(const QString &message, Kind kind = Kind::Other, long gdsCode = 0, int sqlCode = 0,
            QList<long> gdsCodes = {});

    const QString &message() const { return message_; }
    Kind kind() const { return kind_; }
    long gdsCode() const { return gdsCode_; }
    int sqlCode() const { return sqlCode_; }
    const QList<long> &gdsCodes() const { return gdsCodes_; }
    bool isConnectionLost() const { return kind_ == Kind::ConnectionLost; }

private:
    QString message_;
    Kind kind_;
    long gdsCode_;
    int sqlCode_;
    QList<long> gdsCodes_;
};

// A text that does not convert to the type of a field or a value, worded as
// the platform words it ("'abc' is not a valid integer value", "'31/02/2026'
// is not a valid date") so the error handler can tell them apart.
class ConvertError : public std::runtime_error
{
public:
    explicit ConvertError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The error of every statement of a unit of work whose step was rolled
// back whole after meeting another station (see SavepointScope): an update
// conflict, so that the unit is run again from its start.
DbError UnidadeDesfeita();
#pragma GCC visibility pop

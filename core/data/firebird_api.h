#pragma once

// Thin layer over the Firebird client library (ibase.h). Only the data layer
// includes this header.

#include "dberror.h"
#include "query.h"

#include <ibase.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace fbapi {

[[noreturn]] void raise(const ISC_STATUS *status, const QString &context = {});
DbError makeError(const ISC_STATUS *status);

struct Attachment {
    isc_db_handle db = 0;
    isc_tr_handle explicitTr = 0; // the caller's transaction, if any
    bool lost = false;
    int generation = 0; // bumped on every attach, so stale statements are re-prepared

    void attach(const QString &database, const QString &user, const QString &password, const QString &role);
    void detach();
    bool attached() const { return db != 0 && !lost; }

    isc_tr_handle startTransaction();
    void commit(isc_tr_handle &tr);
    void rollback(isc_tr_handle &tr);
    // marks the attachment lost when the error says so, then rethrows
    [[noreturn]] void fail(const ISC_STATUS *status);
};

class Statement
{
public:
    Statement(Attachment &att, const QByteArray &sqlUtf8, isc_tr_handle &tr);
    int generation = 0; // attachment generation it was prepared on
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int inputCount() const { return in_ ? in_->sqld : 0; }
    bool isSelect() const { return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd; }
    bool hasSingletonOutput() const { return type_ == isc_info_sql_stmt_exec_procedure && out_ && out_->sqld > 0; }
    const std::vector<FieldDef> &fields() const { return fields_; }

    // runs in tr; fills rows for selects and procedures with outputs; answers affected rows
    int execute(isc_tr_handle &tr, const std::vector<QVariant> &values, std::vector<Row> *rows);

private:
    void bind(isc_tr_handle &tr, const std::vector<QVariant> &values);
    QVariant column(isc_tr_handle &tr, int i);
    int affectedRows();

    Attachment &att_;
    isc_stmt_handle stmt_ = 0;
    XSQLDA *in_ = nullptr;
    XSQLDA *out_ = nullptr;
    std::vector<short> inTypes_;    // described input types
    std::vector<QByteArray> inBuf_; // storage for input values
    std::vector<short> inInd_;
    std::vector<QByteArray> outBuf_;
    std::vector<short> outInd_;
    std::vector<FieldDef> fields_;
    int type_ = 0;
};

void createDatabase(const QString &path, const QString &user, const QString &password, int pageSize);

} // namespace fbapi

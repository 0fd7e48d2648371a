// The rows this connection has read from a table so far (through an index
// or in natural order), as the engine's monitoring tables count them: a
// test of how much a routine reads, without timing it.
#pragma once

#include "core/data/connection.h"
#include "core/data/query.h"

inline long long LinhasLidas(Connection &c, const QString &tabela)
{
    // each statement outside a transaction of the caller's sees a fresh
    // snapshot of the monitoring tables
    ::Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS T "
        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = :TABELA"));
    q.setParam(QStringLiteral("TABELA"), tabela);
    q.Open();
    return dbvalue::toInt(q.rows().front().front());
}

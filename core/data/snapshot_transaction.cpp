#include "snapshot_transaction.h"

#include "connection.h"
#include "firebird_api.h"

void IniciarTransacaoSomenteLeitura(Connection &c)
{
    fbapi::Attachment &att = c.attachment();
    if (att.explicitTr)
        throw DbError(QStringLiteral("Já existe uma transação ativa"), DbError::Kind::Usage);
    att.explicitTr = att.startSnapshotTransaction();
}

TransacaoSomenteLeitura::TransacaoSomenteLeitura(Connection &c) : c_(c) { IniciarTransacaoSomenteLeitura(c); }

TransacaoSomenteLeitura::~TransacaoSomenteLeitura()
{
    try {
        // nothing was written: the end only lets the snapshot go
        c_.Rollback();
    } catch (...) {
    }
}

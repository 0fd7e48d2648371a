#include "snapshot_transaction.h"

#include "connection.h"
#include "firebird_api.h"

void IniciarTransacaoSomenteLeitura(Connection &c)
{
    fbapi::Attachment &att = c.attachment();
    if (att.explicitTr)
        throw DbError(QStringLiteral("Já existe uma transação ativa"), DbError::Kind::Usage);
    att.explicitTr = att.startSnapshotTransaction();
    att.explicitSnapshot = true;
}

bool EmTransacaoSomenteLeitura(Connection &c)
{
    fbapi::Attachment &att = c.attachment();
    return att.explicitTr && att.explicitSnapshot && att.attached();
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

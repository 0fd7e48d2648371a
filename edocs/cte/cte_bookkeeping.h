// What a CT-e writes for the books, each in one transaction with the CT-e's
// link to it, so that a second press (here or at another workstation) finds
// the link and writes nothing more:
//  - the outbound-invoice row of the tax books (NF_SAIDA, model 46, numbered
//    by LancamentoNFSaida), linked in CTE.ESCRITURACAO_FISCAL;
//  - the journal entry of the service (InserirContabil), linked in
//    CTE.ESCRITURACAO_CONTABIL.
// The CT-e row is taken first (locked) and its link read under the lock.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QTime>

class Connection;

struct EscrituracaoCTe {
    int numero = 0;         // NF_SAIDA.NUMERO, or the entry's number
    bool existente = false; // the CT-e was linked already: nothing written
};

struct AutorEscrituracao {
    QString usuario, terminal; // as the audit columns take them (proper case)
    QDate hoje;
    QTime agora;
};

// the text of the invoice row of a Simples Nacional company
extern const char *const kMensagemSimplesCTe;

// Throws DbError (nothing written) and std::runtime_error for a CT-e not found.
EscrituracaoCTe EscriturarCTe(Connection &c, int empresa, int numero, const AutorEscrituracao &autor);
EscrituracaoCTe ContabilizarCTe(Connection &c, int empresa, int numero, const QDate &hoje);
#pragma GCC visibility pop

// What the tax-set register and its replication read and write in the
// database, without widgets: the company's state and regime, the set's
// transaction, the facts the save checks need (ConjuntoEmValidacao), the
// next set number, and the replication of a set with its accumulator rows.
#pragma once
#pragma GCC visibility push(default)

#include "tax_set_rules.h"

#include <QString>

class Connection;

struct ChaveConjunto {
    int empresa = 0, transacao = 0, grupo = 0, conjunto = 0;
};

// EMPRESA.UF and EMPRESA.ENQUADRAMENTO
struct EmpresaFiscal {
    QString uf, enquadramento;
};
EmpresaFiscal LerEmpresaFiscal(Connection &conexao, int empresa);

struct TransacaoFiscal {
    bool existe = false;
    QString tipo, digito, descricao; // TIPO ("E"/"S"), TIPO_OPERACAO, DESCRICAO
};
TransacaoFiscal LerTransacaoFiscal(Connection &conexao, int empresa, int transacao);

// the description of a tax group (empty when there is none)
QString NomeGrupoTributacao(Connection &conexao, int grupo);

// true when the CFOP is in the table and begins with the digit
bool CfopDaTransacao(Connection &conexao, int cfop, const QString &digito);

// the highest CONJUNTO of the company and group plus one (1 when none)
int ProximoConjunto(Connection &conexao, int empresa, int grupo);

// another set with these five values (its CONJUNTO; 0: none); `proprio` is
// the key the set being changed had when loaded (null for a new set)
int ConjuntoRepetido(Connection &conexao, int empresa, int transacao, int grupo, const QString &origem,
                     const QString &destino, const ChaveConjunto *proprio);

// the sets that name a rate (of any company: rates are shared), a
// transaction of a company, or a group (of any company)
int ConjuntosDaAliquota(Connection &conexao, int aliquota);
int ConjuntosDaTransacao(Connection &conexao, int empresa, int transacao);
int ConjuntosDoGrupo(Connection &conexao, int grupo);
// the notice of a code that sets still name, which is then kept
QString AvisoEmUso(const QString &oque, int conjuntos);

// deletes the accumulator rows of a set; answers how many
int ApagarAcumuladores(Connection &conexao, const ChaveConjunto &conjunto);

// moves the accumulator rows of a set whose key changed to its new key
int MoverAcumuladores(Connection &conexao, const ChaveConjunto &antes, const ChaveConjunto &depois);

// the values of a set that the save checks read
struct ValoresConjunto {
    ChaveConjunto chave;
    QString ufOrigem, ufDestino;
    int cfop = 0;
    int cstIcms = 0;
    Decimal bcIcms;
};
// the facts of the checks for these values, read from the database
ConjuntoEmValidacao FatosDoConjunto(Connection &conexao, const ValoresConjunto &v, const ChaveConjunto *proprio);

// A new set made from `origem` under the company, transaction, group and
// pair of states of `destino` (its CONJUNTO is numbered here, the highest of
// the company's group plus one, read inside the transaction; a number that
// another workstation took meanwhile makes the next): every column
// of the source is copied, the description is "<origin> X <destination>",
// the audit columns take `usuario` and `terminal` and the server's time,
// and the source's accumulator rows are copied under the new key. The set
// goes through the checks of a save first (a notice that lets it save is
// answered in `mensagem`); all is written in one transaction, or nothing.
struct ResultadoReplicacao {
    bool gravou = false;
    QString mensagem; // the refusal, or the notice of a saved set; empty: none
    int conjunto = 0;  // the new set's number
    int acumuladores = 0;
};
ResultadoReplicacao ReplicarConjunto(Connection &conexao, const ChaveConjunto &origem, const ChaveConjunto &destino,
                                     const QString &ufOrigem, const QString &ufDestino, const QString &usuario,
                                     const QString &terminal);
#pragma GCC visibility pop

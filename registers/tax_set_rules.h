// The rules of a tax set (CONJUNTO_TRIBUTACAO) that need no database and no
// screen: the defaults of the company's tax regime, the values a new set
// takes from its transaction, and the checks of a save (Validar), kept as a
// table of rules read top to bottom: the first rule that matches decides.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <vector>

// the PIS / COFINS proposed to new sets of the working company
struct PadroesRegime {
    int cstPis = 49;
    int cstCofins = 49;
    Decimal aliquotaPis;
    Decimal aliquotaCofins;
};

// the regime number: the integer of the first two characters of
// EMPRESA.ENQUADRAMENTO ("02 - Lucro Presumido" is 2); 0 when they are no
// number (empty, or text)
int NumeroRegime(const QString &enquadramento);
// regime 2 (Lucro Presumido): PIS 0.65 and COFINS 3.00 with codes 1; any
// other (Simples, Lucro Real, none): 0 and 0 with codes 49
PadroesRegime PadroesDoRegime(const QString &enquadramento);

// the values of a set that typing a transaction into a new set proposes
struct ValoresTransacao {
    QString ufOrigem, ufDestino;
    QString cfop; // the transaction's first CFOP digit, for the user to complete
    int cstIpi = 99, cstPis = 0, cstCofins = 0;
    Decimal aliquotaIpi, aliquotaPis, aliquotaCofins;
};
// a new set under a transaction of this kind ("E" / "S") and CFOP digit,
// for a company in `ufEmpresa`; `atuais` are the set's values so far
ValoresTransacao ValoresDaTransacao(const ValoresTransacao &atuais, const QString &tipo, const QString &digito,
                                    const QString &ufEmpresa, const PadroesRegime &padroes);

// what the save checks read
struct ConjuntoEmValidacao {
    QString ufOrigem, ufDestino;
    int cstIcms = 0;
    Decimal bcIcms;
    QString ufEmpresa;     // EMPRESA.UF of the working company
    QString digitoCfop;    // the transaction's operation kind: "1" ... "7"
    QString enquadramento; // EMPRESA.ENQUADRAMENTO
    bool inserindo = true;
    // another set of the company, transaction and group has the same pair of
    // states (its CONJUNTO; 0: none)
    int conjuntoRepetido = 0;
    bool cfopValido = true; // the CFOP is in the table and starts with the digit
    // the parts of the notice on a CFOP that is not valid
    int cfop = 0;
    QString nomeTransacao, nomeGrupo;
};

// where the form puts the focus after a rule's message
enum class FocoConjunto { Nenhum, Cfop, CstIcms, BaseIcms };

enum class Desfecho {
    Recusa,         // the message, and nothing is saved
    GravaComAviso,  // the message, and the set is saved (no further rule runs)
};

struct RegraConjunto {
    const char *nome; // what the rule guards, for the reader and the tests
    bool (*aplica)(const ConjuntoEmValidacao &);
    QString (*mensagem)(const ConjuntoEmValidacao &);
    Desfecho desfecho;
    FocoConjunto foco;
    bool primeiraPagina; // shows the form's first page with the message
};

// every rule of the save, in the order they are read
const std::vector<RegraConjunto> &RegrasConjunto();

struct ResultadoValidacao {
    bool grava = true;
    QString mensagem; // empty: nothing to show
    FocoConjunto foco = FocoConjunto::Nenhum;
    bool primeiraPagina = false;
    const char *regra = nullptr; // the rule that decided (null: none matched)
};
ResultadoValidacao ValidarConjunto(const ConjuntoEmValidacao &c);

// the notice of a CFOP that is not in the table under the transaction's digit
QString AvisoCfopInvalido(const ConjuntoEmValidacao &c);

// the ICMS situation of a company in the Simples Nacional (CSOSN) and of one
// outside it; empty when valid, else the message
QString ValidarCSTSimples(const QString &cst);
QString ValidarTributacaoNormal(const QString &cst);
#pragma GCC visibility pop

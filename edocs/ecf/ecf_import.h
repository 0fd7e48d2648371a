// The import of a fiscal printer's month: for every day with a reduction Z
// in the movement, the reduction (MAQUINA) with its fiscal rows
// (MAQUINA_ESCRITURA, one per totaliser), the day's outbound invoice row
// that sums the day's product totals up (NF_SAIDA with its items, ICMS,
// federal and accumulator rows and its totals, ecf_day_invoice.h), the
// posting of the day's gross sale when the printer says so (CONTABIL,
// through the journal's writer, dated the day) and the printer's counters.
// Products of the period missing in the register are created first.
//
// Everything the earlier import of the same printer and month wrote (its
// reductions, their fiscal and item rows, the day invoices with every row,
// their postings) is removed first, and the printer's grand total goes
// back to where that import found it, so importing a month twice leaves
// the database as importing it once does. The whole month is one
// transaction: on any failure nothing is written.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_printer.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;

struct ParametrosImportacaoECF {
    int empresa = 0;
    int ecf = 0;
    int ano = 0, mes = 0;
    // codes of the movement are bar codes ("Importar pelo código Barras");
    // off: they are product numbers
    bool codigoBarras = true;
    QString usuario, terminal;
    // called at the start of every day handled (a progress window; a
    // test that fails a day)
    std::function<void(const QDate &dia)> aoProcessarDia;
};

struct ResumoImportacaoECF {
    int produtos = 0;   // "Produtos importados": product totals handled
    int reducoes = 0;   // "Redução Z"
    int fiscais = 0;    // "Escrituração Fiscal": fiscal rows of the reductions
    int contabeis = 0;  // "Escrituração Contábil": postings
    int total() const { return produtos + reducoes + fiscais + contabeis; }
    int produtosIncluidos = 0; // products created from the period's list
    // what the user is told after the import, line by line (a product not
    // found, a missing tax set, a rate outside the table)
    QStringList avisos;
};

// A refusal before anything is written: the message(s) for the user.
class ImportacaoECFRecusada : public std::runtime_error
{
public:
    explicit ImportacaoECFRecusada(QStringList mensagens);
    const QStringList &mensagens() const { return mensagens_; }

private:
    QStringList mensagens_;
};

// The six device rate codes every printer must map, in the order they are
// checked, with the warning of each one missing.
struct AliquotaObrigatoriaECF {
    const char *codigo;
    const char *aviso;
};
const std::vector<AliquotaObrigatoriaECF> &AliquotasObrigatoriasECF();

// The first of the six codes the printer does not map: its warning
// followed by "Faça o cadastro das aliquotas que não foram programadas !!!"
// (empty when all are mapped).
QStringList ValidarAliquotaECF(Connection &c, int empresa, int ecf);

// Imports the movement. Throws ImportacaoECFRecusada when the printer is
// not registered or lacks a setting the import needs (a rate code, the
// customer, the accounts of a posting), or the movement has a totaliser
// of a rate the printer does not map, all before anything is written; a
// database error rolls everything back and passes on.
ResumoImportacaoECF ImportarMovimentoECF(Connection &c, const ParametrosImportacaoECF &p, const MovimentoECF &m);
#pragma GCC visibility pop

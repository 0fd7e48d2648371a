// What the customer statement reads of one customer of the working
// company (every list holds the company's rows only), its printed page,
// its HTML for the e-mail and the deletion of a whole title from it.
#pragma once
#pragma GCC visibility push(default)

#include "statement_rules.h"

#include "receivables/documents/receivable_documents.h"

#include "core/data/query.h"

#include <QStringList>

class TextReport;

struct ChequeExtrato {
    int codigo = 0;
    QDate emissao, vencimento, devolvidoData;
    Decimal valor;
    int banco = 0;
    QString nomeBanco, conta, cheque, titular, anotacaoCobranca;
    int pedido = 0;
    bool devolvido = false;
};

// a list shown as it was read: its columns by name
struct ListaExtrato {
    QStringList campos;
    std::vector<Row> linhas;
    int size() const { return int(linhas.size()); }
    QVariant valor(int linha, const QString &campo) const;
    Decimal soma(const QString &campo) const;
};

struct ClienteExtrato {
    bool existe = false;
    PessoaDocumento pessoa;
    QString foneII, foneIII, contato, email;
};

struct ExtratoCliente {
    ClienteExtrato cliente;
    std::vector<ParcelaExtrato> parcelas; // open instalments (VALOR - VALOR_RECEBIDO > 0)
    std::vector<ChequeExtrato> cheques;   // pending cheques
    ListaExtrato baixas, notas, pedidos, ordens, fichas;
    TotaisPendentes totais;
    Decimal totalCheques;
};

// the customer's lists in the company as of `hoje`
ExtratoCliente LerExtratoCliente(Connection &c, int empresa, int cliente, const QDate &hoje);

// the company's daily rate of a returned cheque, in per cent
Decimal TaxaJuroChequeDevolvido(Connection &c, int empresa);

// The printed statement (66 x 96 at 10 cpi, the preview at 159 %), opened
// here; the caller closes it. Bills with more than 0,01 open, then the
// pending cheques.
void ImprimirExtrato(TextReport &r, const ExtratoCliente &e, const QString &empresaFantasia, const QDate &hoje,
                     const Decimal &taxaCheque);

// the page of "extrato.html", every database text escaped
QString HtmlExtrato(const ExtratoCliente &e, const QString &empresaFantasia);
// "c:\html\extrato.html" under the installation's root for drive C
QString CaminhoExtratoHtml();

enum class ExclusaoTitulo { Excluido, NaoEncontrado, LancadoNaContabilidade };

// Deletes the title `receber` of the company with its instalments and
// every settlement of them, the postings those settlements made going with
// them, in one transaction. A title whose journal entry exists is kept.
ExclusaoTitulo ExcluirTituloExtrato(Connection &c, int empresa, int receber);
#pragma GCC visibility pop

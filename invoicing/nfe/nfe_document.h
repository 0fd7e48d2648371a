// The NF-e (model 55, layout "4.00") of one outbound invoice: the invoice's
// rows (NF_SAIDA and its items), its company, customer and carrier, the
// instalments of the order's receivable and the tax setup's rates of the
// destination state, written through the NF-e XML writer into the folder's
// access key + "-NFe.xml". Reads only.
//
// What the document carries of the invoice:
// - its product lines, then its service lines as the items of a conjugated
//   NF-e: each with its ISSQN group (the service's item of the LC 116/2003
//   list from its federal code; a service without one gives gerado false
//   and a message naming it) and its PIS and COFINS from the tax set of the
//   service's tax group on the invoice's route (none: gerado false and a
//   message naming it), the services' totals in ISSQNtot with their PIS and
//   COFINS, out of the products' vProd and ICMSTot's vPIS and vCOFINS, and
//   vNF counting them (vServ less their discounts);
// - the IPI group of each item with an IPI rate or base, and as the
//   document's IPI total the sum of those groups;
// - the poverty fund (FCP) as zero: the tax setup keeps no FCP rate;
// - for a recipient abroad an empty foreign id (idEstrangeiro), which the
//   layout accepts: the customer register keeps no foreign document number;
// - each item's amounts worked out once (nfe_item_values.h): the invoice's
//   freight, insurance, other costs and discount spread over the items, the
//   discount out of the ICMS base, the ST amount from its base and rate, the
//   Simples credit on the CSOSNs that grant it; every ICMSTot value is the
//   sum of what the items carry and vNF the layout's formula over them;
// - a CNPJ with its letters (the alphanumeric CNPJ) in every group;
// - for a company of the regime normal (a Simples one when its setting says
//   so), each item's IBS and CBS, a service item's too (its base less its
//   ISS), from its tax set and the totals' sums
//   (registers/ibscbs_rules.h); an item whose set lacks them, or whose codes the
//   official tables refuse, gives gerado false and a message naming it.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "registers/ibscbs_rules.h"
#include "nfe_item_values.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Connection;

struct OpcoesDocumentoNFe {
    QString pasta;        // the folder, ending in a separator; empty: in memory only
    QDateTime agora;      // the moment of the build (invalid: the clock's)
    QString usuario;      // named in the missing-items message
};

struct DocumentoNFe {
    bool gerado = false;        // the document was written whole
    QString arquivo;            // its file ("" when kept in memory)
    QByteArray xml;             // its text
    QStringList mensagens;      // what the user is told, in order
    QString painelTotais;       // "BC ICMS R$:... ICMS R$:... PIS R$:... COFINS R$:..."
    QString painelDestinatario; // "2 - Isento", "9 - Não Contribuinte" or empty
    Decimal vNF;                // the document's total: the layout's formula over its items' sums
    bool comIbsCbs = false;     // the document carries the IBS and CBS groups
    ibscbs::Totais ibsCbs;      // their totals
};

// The NF-e payment means (tPag) of the species the order's receivable was
// made in: a species that draws bank slips (a slip setup, CODIGO_COBRANCA)
// "15", one that takes cheques (LANCAR_CHEQUE "S") "02", any other "01".
QString MeioPagamentoNFe(int codigoCobranca, const QString &lancarCheque);

// The document of invoice `numero` of company `empresa`. An invoice, company
// or customer that cannot make a document (no row, no municipality, state or
// country link, no items) gives gerado false, its message and no file. A
// file that cannot be written throws ErroArquivoNFe; an item's CST that is
// not a number throws ErroConversao.
DocumentoNFe MontarDocumentoNFe(Connection &conexao, int empresa, int numero, const OpcoesDocumentoNFe &opcoes = {});

// The totals the NF-e of invoice `numero` carries, from its stored items as
// the document works them out (vNF() its total); none for an invoice
// without items. What the invoice bills and its customer owes is this vNF.
// A CST that is not a number counts as an item without its own ICMS.
std::optional<TotaisNFe> TotaisNFeDaNota(Connection &conexao, int empresa, int numero);
// The amounts of each item of that NF-e (in ITEM order), whose sums are
// those totals: what the invoice's book rows take line by line.
std::optional<std::vector<ItemNFeValores>> ValoresItensNFeDaNota(Connection &conexao, int empresa, int numero);

// The same for many documents on one connection: its reads stay prepared
// from one document to the next.
class MontadorNFe
{
public:
    explicit MontadorNFe(Connection &conexao);
    ~MontadorNFe();
    MontadorNFe(const MontadorNFe &) = delete;
    MontadorNFe &operator=(const MontadorNFe &) = delete;
    DocumentoNFe Montar(int empresa, int numero, const OpcoesDocumentoNFe &opcoes = {});

private:
    struct Consultas;
    Connection &c_;
    std::unique_ptr<Consultas> q_;
};

// The emission form's build: the working company's invoice on the main
// connection, written into c:\xml\ (under the installation's drive C); the
// messages are shown. Answers the path of the written file, empty when no
// document was written; `documento`, when given, gets the whole result.
QString GerarXML(int numero, DocumentoNFe *documento = nullptr);
#pragma GCC visibility pop

// The NFC-e (model 65, layout "4.00") of one outbound invoice row: the
// invoice, its company, its consumer and its items written through the NF-e
// XML writer into the folder's access key + "-NFCe.xml". Reads only.
//
// What the document carries of the invoice:
// - dhEmi: the emission date at the current time of the issuer's state, with
//   that state's offset at that moment;
// - cNF: the random code the access key holds, so that key and document agree;
// - verProc: this program's name and release;
// - a consumer without CPF (empty or eleven zeros): no recipient group;
// - the invoice's discount, freight, insurance and other costs: spread over
//   the items in proportion to their value (vDesc, vFrete, vSeg, vOutro),
//   the last item taking what the rounding leaves, and vNF the layout's
//   vProd - vDesc + vFrete + vSeg + vOutro;
// - the totals: the sums of the items written. When they differ from the
//   totals stored on the invoice row the difference is told and no
//   document is written (a document is written whole or not at all);
// - the payment: how the order's species pays (MeioPagamentoNFCe), with
//   the card group of a card or PIX payment (not integrated: the terminal
//   is the acquirer's own).
// - the items' IBS and CBS as the NF-e carries them (registers/ibscbs_rules.h), with the
//   classifications allowed in model 65.
#pragma once
#pragma GCC visibility push(default)

#include "registers/ibscbs_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class Connection;

// The layout's tPag of a species, from its description (accents and case
// aside: "CARTAO DE CREDITO" 03, "DEBITO" 04, "PIX" 17, the vouchers 10 to
// 13, "DEPOSITO" 16, "TRANSFERENCIA" 18, "CREDIARIO" 05) and else from what
// it does (a bank slip 15, a cheque 02, cash 01).
QString MeioPagamentoNFCe(const QString &descricao, int codigoCobranca, const QString &lancarCheque);
// the payments that carry the card group: credit and debit cards, PIX
bool PagamentoComCartaoNFCe(const QString &tPag);

struct OpcoesDocumentoNFCe {
    QString pasta;   // the folder, ending in a separator; empty: in memory only
    QDateTime agora; // the moment of the build (invalid: the clock's)
    QString usuario; // named in the missing-items message
};

struct DocumentoNFCe {
    bool gerado = false;   // the document was written whole
    QString chave;         // the invoice's access key (ChaveNFCe)
    QString arquivo;       // its file ("" when kept in memory)
    QString dhEmi;         // the emission date-time written (DataHoraEmissaoNFCe)
    QByteArray xml;        // its text
    QStringList mensagens; // what the user is told, in order
    QString painelTotais;  // "ICMS R$:0.00  PIS R$:0.00 COFINS R$:0.00"
    bool comIbsCbs = false; // the document carries the IBS and CBS groups
    ibscbs::Totais ibsCbs;  // their totals
};

// The document of invoice `numero` of company `empresa`: an invoice without
// key ("Chave de acesso inválida !"), without items or whose totals differ
// from its items gives gerado false, its message and no file. A file that
// cannot be written throws ErroArquivoNFe.
DocumentoNFCe MontarDocumentoNFCe(Connection &conexao, int empresa, int numero, const OpcoesDocumentoNFCe &opcoes = {});

// The same for many documents on one connection: its reads stay prepared
// from one document to the next.
class MontadorNFCe
{
public:
    explicit MontadorNFCe(Connection &conexao);
    ~MontadorNFCe();
    MontadorNFCe(const MontadorNFCe &) = delete;
    MontadorNFCe &operator=(const MontadorNFCe &) = delete;
    DocumentoNFCe Montar(int empresa, int numero, const OpcoesDocumentoNFCe &opcoes = {});

private:
    DocumentoNFCe montar(int empresa, int numero, const OpcoesDocumentoNFCe &opcoes);
    struct Consultas;
    std::unique_ptr<Consultas> q_;
};
#pragma GCC visibility pop

// The CT-e component: the operations the CT-e transmission form calls, in
// the argument order it knows, over the NF-e component's certificates,
// signing (Assinar of infCte), schema validation and web-service call.
//
// The CT-e 4.00 is received by the authority's synchronous service
// (CTeRecepcaoSincV4): the send gets the authority's answer at once. The
// forms keep the two steps of the older layouts: EnviaCTe answers 103 once
// the authority took the CT-e in (its answer kept in the shared text, the
// receipt being the protocol number, or the time of reception while the
// CT-e is still in processing), and BuscaCTe answers the CT-e's own code
// from that kept answer (100 authorised, 301/302 denied) or, when it holds
// none for this CT-e (a 105, another program run), from the authority's
// query by the key (CTeConsultaV4), 105 while the authority does not have
// it yet. A document that fails its schema is never sent.
#pragma once
#pragma GCC visibility push(default)

#include "edocs/component/nfe_util.h"

#include <QString>

#include <functional>

// What geraPdfDACTE hands to the DACTE drawer: the document (cteProc or CTe)
// and the bracketed options [RODAPE=..][ARQUIVO=..][PASTA=..]
using GeradorDACTE = std::function<int(const QString &documento, const QString &opcoes, QString &mensagem)>;
// the DACTE drawer lives with the CT-e forms; it registers itself here
void DefinirGeradorDACTE(GeradorDACTE gerador);

namespace ctecodigo {
constexpr int LoteRecebido = 103;
constexpr int Autorizado = 100;
constexpr int EmProcessamento = 105;
constexpr int DacteGerado = 7900;
constexpr int DacteIndisponivel = 7901;
} // namespace ctecodigo

class CTeUtil
{
public:
    explicit CTeUtil(AjustesNFeUtil ajustes = AjustesNFeUtil::daInstalacao());

    NFeUtil &nfe() { return nfe_; }

    // Signs the CT-e (unless it is signed already), checks it against its
    // schemas and sends it. 103 when the authority took it in: `recibo`,
    // `assinado` (the signed document) and `compartilhado` (the authority's
    // answer) are set; another code is the authority's rejection (or a code
    // of nfecodigo: 5502 the schema, with the errors in `mensagem1`, above
    // 1000 the call), `mensagem2` saying why. The outputs `s1` to `s3` carry
    // the request, the answer and the key.
    int EnviaCTe(const QString &ws, const QString &documento, QString &recibo, const QString &certificado,
                 const QString &versao, QString &compartilhado, QString &mensagem1, QString &mensagem2,
                 QString &assinado, QString &s1, QString &s2, QString &s3);

    // The result of the CT-e sent: 100 and the cteProc in `autorizado` with
    // the protocol, 301/302 with the denial protocol, 105 still in
    // processing, another code the authority's; `mensagem2` says why.
    int BuscaCTe(const QString &ws, int ambiente, const QString &emissor, const QString &assinado,
                 const QString &recibo, QString &autorizado, QString &protocolo, QString &s0,
                 const QString &certificado, const QString &versao, QString &compartilhado, QString &mensagem1,
                 QString &mensagem2, QString &s1, QString &s2, QString &s3);

    // The DACTE of the document as a PDF (7900), by the drawer registered;
    // `parametros` is "[RODAPE=..][ARQUIVO=CTe.PDF][PASTA=C:\XML]".
    int geraPdfDACTE(const QString &documento, const QString &logo, const QString &modo, const QString &visualizar,
                     const QString &parametros, QString *mensagem = nullptr);

    // the cteProc of a signed CT-e and its protocol (protCTe) when the
    // protocol is of that key and digest and authorises or denies it; empty otherwise
    static QString JuntarProtocolo(const QString &assinado, const QString &protocolo);

private:
    int consultar(const QString &ws, int ambiente, const QString &chave, const QString &certificado,
                  QString &resposta, QString &mensagem);

    NFeUtil nfe_;
};
#pragma GCC visibility pop

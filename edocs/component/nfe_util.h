// The NF-e component: the one interface every NF-e, NFC-e, CT-e and MDF-e
// form calls to sign, validate, pick the certificate, speak to the tax
// authority's web services, indent and print.
//
// Each operation keeps the argument order its callers know: S the
// web-service identifier (an authoriser as the address table names it,
// "SP", "SVRS", "SVAN", "AN", or a state served by one; lower case for the
// NFC-e), A the environment (1 production, else homologation), C the
// certificate's name (its subject's common name), V the layout version,
// R the request and answer documents (out), K the code and message (out).
// Codes: nfecodigo (result_codes.h) and the authority's cStat.
//
// Every call blocks until it is done and touches no widget except
// PegaNomeCertificado (which goes through the picker it was given), so the
// web-service calls may run on a worker thread, one object per thread.
// Nothing here reports success for a step that did not happen: a failed
// call answers a code above 1000 and a message in Portuguese.
#pragma once
#pragma GCC visibility push(default)

#include "edocs/component/result_codes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Keeps the certificate passwords, sealed: a password is asked once and
// kept under the SHA-1 of its PKCS#12 file (a renewed file is asked anew)
class CofreSenhasCertificado
{
public:
    virtual ~CofreSenhasCertificado() = default;
    // empty when none is kept (or it does not open)
    virtual QString senha(const QByteArray &impressao) const = 0;
    virtual void guardar(const QByteArray &impressao, const QString &senha) = 0;
};

// the installation's (INSTALACAO.CFG, sealed under INSTALACAO.KEY)
std::shared_ptr<CofreSenhasCertificado> CofreSenhasInstalacao();

// A certificate file of the folder, as the picker shows it
struct CertificadoArquivo {
    QString arquivo;       // full path of the .pfx/.p12 file
    QString nome;          // subject common name: what C names
    QString titular;       // whole subject, one line
    QString cnpj;          // digits, from the name or the ICP-Brasil field
    QString emissor;
    QString validoDe;      // dd/mm/yyyy
    QString validoAte;
    bool vencido = false;
    QByteArray impressao;  // SHA-1 of the file (hex): the key its password is kept under
};

// The picker: shows the certificates and answers the index chosen (-1 when
// none), and asks a password. The forms give a widget picker
// (certificate_picker_form.h); tests give their own.
class SeletorCertificado
{
public:
    virtual ~SeletorCertificado() = default;
    virtual int escolher(const QList<CertificadoArquivo> &certificados) = 0;
    // false when the user gave up
    virtual bool pedirSenha(const CertificadoArquivo &certificado, bool repetida, QString &senha) = 0;
};

struct AjustesNFeUtil {
    QString pastaCertificados;  // folder of the company's A1 certificates (PKCS#12)
    QString caBundle;           // the authorities' CAs (PEM); empty: the system's
    QString tabelaEnderecos;    // address table file in place of the built-in one
    int ambiente = 2;           // the company's environment (AmbienteNFe), for the calls without A
    int tempoLimiteMs = 60000;
    std::shared_ptr<CofreSenhasCertificado> cofre;
    std::shared_ptr<SeletorCertificado> seletor;

    // from the installation's settings: NFE/PASTA_CERTIFICADOS (default
    // <drive C root>/certificados), NFE/CA_AUTORIDADES, NFE/TABELA_ENDERECOS;
    // the installation's password store
    static AjustesNFeUtil daInstalacao();
};

// the environment a company's NFE_AMBIENTE (or NFCE_AMBIENTE) stands for:
// 1 production when it begins with "1", else 2 homologation
inline int AmbienteNFe(const QString &ambienteEmpresa) { return ambienteEmpresa.trimmed().startsWith(QLatin1Char('1')) ? 1 : 2; }

// What GeraPDFDANFE hands to the DANFE drawer
struct PedidoDANFE {
    QString documento;  // nfeProc or NFe
    QString logo;       // image path or empty
    QStringList opcoes; // the flags in the order they were passed
    QString destino;    // PDF path, or bracketed options [ARQUIVO=..][PASTA=..]
};
// answers 7900 when the PDF was written, with a message either way
using GeradorDANFE = std::function<int(const PedidoDANFE &, QString &mensagem)>;
// the DANFE drawer lives with the reports; it registers itself here
void DefinirGeradorDANFE(GeradorDANFE gerador);

class NFeUtil
{
public:
    explicit NFeUtil(AjustesNFeUtil ajustes = AjustesNFeUtil::daInstalacao());
    ~NFeUtil();
    NFeUtil(const NFeUtil &) = delete;
    NFeUtil &operator=(const NFeUtil &) = delete;

    const AjustesNFeUtil &ajustes() const { return ajustes_; }

    // enveloped XMLDSig of the element named (its Id attribute the
    // reference), placed after it in its parent; 5300 and the signed
    // document, else the document unchanged
    QString Assinar(const QString &documento, const QString &elemento, const QString &certificado,
                    int &codigo, QString &mensagem);

    // The NFC-e signed: its supplementary group infNFeSupl (the version-2
    // QR text of its key on the state's QR address `urlQRCode` with the
    // company's CSC id and CSC, and the key-consult address `urlChave`;
    // either address empty: the state's of the table for that environment)
    // put after infNFe in place of any earlier one, then infNFe signed as
    // Assinar does. 5300 and the signed document, else the document
    // unchanged (a QR code that cannot be made: 5302 and why).
    QString AssinarNFCe400(const QString &documento, const QString &certificado, int ambiente, const QString &idCsc,
                           const QString &csc, const QString &urlQRCode, const QString &urlChave, int &codigo,
                           QString &mensagem);

    // The consumer's consult URL of an NFC-e (authorised, nfeProc, or as
    // signed): the version-2 QR text of its key and environment with the
    // company's CSC id `idToken` and CSC. `url` comes in as the company's
    // QR address (NFCE_HTTP); when empty, the state's address of the table
    // for the document's environment is used; it goes out as the consult
    // URL. 8400 done, else 8401-8404 and why (url then left as it came).
    int geraUrlNFCe(const QString &idToken, const QString &csc, const QString &versaoQRCode,
                    const QString &documento, QString &url, QString &mensagem);

    // the QR code of `url` as a PNG image in the file named (4 x `escala`
    // pixels a module, the quiet zone of 4 modules around); 8420 written,
    // else 8421/8422 and why
    static int geraQRCode(const QString &url, int escala, const QString &arquivo, QString &mensagem);

    // the enveloped signature of the element named (infNFe, infCte,
    // infCanc...): it references that element, its digest matches and its
    // value verifies with the certificate it carries. 5310 when it does,
    // else 5311 (5312 not XML) and why
    static int VerificaAssinatura(const QString &documento, const QString &elemento, QString &mensagem);

    // schema validation; `esquema` is an index of Esquemas() (68: the
    // signed NF-e, nfe_v4.00.xsd); 5501/5506 valid
    int ValidaXML(const QString &documento, int esquema, QString &mensagem, int &qtdeErros, QString &listaErros);
    struct Esquema {
        int indice;
        QString descricao;
        QString arquivo;
    };
    static QList<Esquema> Esquemas();

    // the picker over the folder's certificates; below 5403 chosen (its
    // name in `certificado`, its password kept sealed)
    int PegaNomeCertificado(QString &certificado, QString &mensagem);
    // the folder's certificate files that open as PKCS#12 (no password
    // needed to list them: the certificates are read from the unencrypted
    // part when there is one, otherwise with the kept password)
    QList<CertificadoArquivo> Certificados() const;

    int ConsultaStatus2G(const QString &ws, const QString &uf, int ambiente, const QString &certificado,
                         const QString &versao, QString &pedido, QString &resposta, QString &mensagem);

    // sends the signed NF-e in a batch; 103 and the receipt; the result is
    // the signed document, which the receipt query joins to its protocol
    QString EnviaNFe2g(const QString &ws, const QString &documentoAssinado, const QString &certificado,
                       const QString &versao, QString &pedido, QString &resposta, int &codigo, QString &mensagem,
                       QString &recibo, QString &dataRecibo, QString &tempoMedio);

    // the batch's result by its receipt; the result is the nfeProc (the NF-e
    // with its protocol) when the authority answered one for it, empty
    // otherwise (also when no document was given: a stored authorised
    // document is never replaced by an empty answer)
    QString BuscaNFe2G(const QString &ws, int ambiente, const QString &documento, const QString &recibo,
                       const QString &certificado, const QString &versao, QString &pedido, QString &resposta,
                       int &codigo, QString &mensagem, QString &protocolo);

    // the NF-e's situation by its access key (the authority's query of a
    // protocol); the code is the authority's (100 authorised, 101 cancelled,
    // 217 unknown...), the protocol its nProt; the result is the nfeProc of
    // `documento` when the authority's protocol is of that very document
    // (its digest), empty otherwise. `protocoloNFe` gets the protNFe the
    // authority answered, whole. `eventos`, when given, gets each event
    // the authority holds for the NF-e (its procEventoNFe, whole).
    QString ConsultaNFe2G(const QString &ws, int ambiente, const QString &documento, const QString &chave,
                          const QString &certificado, const QString &versao, QString &pedido, QString &resposta,
                          int &codigo, QString &mensagem, QString &protocolo, QString &protocoloNFe,
                          QStringList *eventos = nullptr);

    // the nfeProc of a signed NF-e and an authorisation protocol (protNFe)
    // given for it: empty when the protocol is of another key or another
    // digest, or does not authorise or deny the document
    static QString JuntarProtocolo(const QString &documento, const QString &protocoloNFe, const QString &versao);

    // cancellation event; the result is the procEventoNFe when registered
    QString CancelaNFEvento(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                            QString &pedido, QString &resposta, int &codigo, QString &mensagem, const QString &chave,
                            const QString &protocolo, const QString &justificativa, const QString &dataHoraEvento,
                            QString &protocoloEvento, QString &dataHoraRegistro);

    // correction letter (CC-e); `acentuacao` 1 writes the conditions of use
    // with accents; the time may come as "dd/mm/yyyy hh:mm:ss" (then the
    // issuer state's offset is added)
    QString EnviaCCe2G(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                       QString &pedido, QString &resposta, int &codigo, QString &mensagem, const QString &chave,
                       const QString &correcao, int acentuacao, int sequencia, const QString &dataHoraEvento,
                       QString &protocoloEvento, QString &dataHoraRegistro);

    // number voiding; the result is the procInutNFe when voided (102)
    QString InutilizaNroNF2G(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                             QString &pedido, QString &resposta, int &codigo, QString &mensagem,
                             const QString &codigoUf, const QString &ano, const QString &cnpj,
                             const QString &modelo, const QString &serie, const QString &numeroInicial,
                             const QString &numeroFinal, const QString &justificativa, QString &protocolo,
                             QString &dataHora);

    QString IdentaXML(const QString &documento, int &codigo, QString &mensagem);

    int GeraPDFDANFE(const QString &documento, const QString &logo, const QStringList &opcoes,
                     const QString &destino, QString &mensagem);

    // a document by its access key from the national environment; the
    // message starts with the code ("8000 ..." when the document came)
    QString DownloadNFWeb(const QString &certificado, const QString &chave, const QString &cnpj, int &codigo,
                          QString &mensagem);

    // the documents addressed to the company after `ultimoNSU`: one a line,
    // NSU in columns 1-15, the schema name in 17-51, the document from 53;
    // 656 too many requests
    QString distNSU(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                    QString &pedido, QString &resposta, int &codigo, QString &mensagem, const QString &cnpj,
                    const QString &codigoUf, const QString &ultimoNSU, QString &ultimoNSURetornado,
                    QString &maiorNSU, int &quantidade);

    // ---- the services of the other layouts (CT-e, MDF-e)
    // One SOAP 1.2 call of a layout's service with the company's
    // certificate: `corpo` goes inside <`documento`DadosMsg
    // xmlns="http://www.portalfiscal.inf.br/`documento`/wsdl/`servico`"> (the
    // layout's own message, or its compressed text), to the address of the
    // table for the authoriser `ws` serves for that model and environment.
    // 0 and, in `retorno`, the answer's message element alone (the layout's
    // namespace declared on it), else a code above 1000 and why.
    struct ServicoDFe {
        QString ws;
        int modelo = 57;
        int ambiente = 2;
        QString servico;    // the WSDL's name: "CTeRecepcaoSincV4"
        QString metodo;     // the SOAP action's operation: "cteRecepcao"
        QByteArray documento = "cte"; // the family of the WSDL's namespace and data element
        QByteArray corpo;
    };
    int ChamarServicoDFe(const ServicoDFe &servico, const QString &certificado, QString &pedido, QString &retorno,
                         QString &mensagem);

    // ---------------------------------------------------------------- MDF-e
    // The manifest (model 58, layout 3.00) and its events: mdfe_util.cpp.
    // Each call checks what it sends against the MDF-e schemas first
    // (mdfe-3.00a/): a message that breaks them is not sent (5502 and the
    // errors, one a line, in the message). The authoriser is the one the
    // address table names for `ws` and model 58, else "SVRS".

    // The manifest signed (infMDFe) and validated (ValidaMDFe), then sent to
    // the synchronous reception. An answer with the manifest's protocol
    // (authorised or denied) is kept under a receipt of this program, given
    // with code 103, for BuscaMDFe; any other answer is the authority's code
    // and message (a rejection). The result is the signed manifest.
    QString EnviaMDFe(const QString &ws, const QString &certificado, const QString &versao, const QString &documento,
                      QString &pedido, QString &resposta, int &codigo, QString &mensagem, QString &recibo,
                      QString &tempoMedio);
    // The result of the manifest sent under `recibo`: the answer kept by
    // EnviaMDFe (one run of the program) or, when none is kept, the
    // authority's query by the signed manifest's key. The code is the
    // manifest's (100 authorised, 301/302 denied, 105 still in processing,
    // 217 unknown), the protocol its nProt; the result is the mdfeProc (the
    // manifest with its protocol) when there is one, else empty.
    QString BuscaMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                      const QString &recibo, const QString &documentoAssinado, QString &pedido, QString &resposta,
                      int &codigo, QString &mensagem, QString &protocolo);
    // The cancel event (110111) of an authorised manifest; 135 registered
    // (the procEventoMDFe in `procEvento`, its protocol and registration time)
    int CancelaMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                    const QString &protocolo, const QString &justificativa, const QString &dataHoraEvento,
                    QString &pedido, QString &resposta, QString &mensagem, QString &protocoloEvento,
                    QString &dataHoraRegistro, QString &procEvento);
    // The closing event (110112): the trip ended on `dataEncerramento`
    // (yyyy-mm-dd) in the municipality `cMun` of the state `cUF` (IBGE codes)
    int EncerraMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                    const QString &protocolo, const QString &dataHoraEvento, const QString &cUF, const QString &cMun,
                    const QString &dataEncerramento, QString &pedido, QString &resposta, QString &mensagem,
                    QString &protocoloEvento, QString &dataHoraRegistro, QString &procEvento);
    // The signed manifest against mdfe_v3.00.xsd and its road modal against
    // mdfeModalRodoviario_v3.00.xsd; 5501 valid, 5502 with the errors
    static int ValidaMDFe(const QString &documento, QString &mensagem, QString &listaErros);

private:
    struct Certificado;
    // the certificate of that name, opened with its kept password (kept
    // open while its file stays as it was); null, a code and its message
    // when it cannot be used
    std::shared_ptr<const Certificado> carregar(const QString &nome, int &codigo, QString &mensagem) const;
    struct Chamada;
    int chamar(Chamada &ch, QString &pedido, QString &resposta, QString &mensagem);
    // an MDF-e event signed, checked and sent; the authority's code
    int eventoMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                   const QString &dataHora, const QString &tipo, const QString &detalhe, const QString &esquemaDetalhe,
                   QString &pedido, QString &resposta, QString &mensagem, QString &protocoloEvento,
                   QString &dataHoraRegistro, QString &procEvento);
    QString assinarPedido(const QString &xml, const char *elemento, const Certificado &c, int &codigo,
                          QString &mensagem);
    // an event of the NF-e signed and sent; the procEventoNFe when its
    // code is one of `registrado`
    QString evento(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                   const QString &dataHora, const QString &tipo, int sequencia, const QString &detalhe,
                   const QList<int> &registrado, QString &pedido, QString &resposta, int &codigo, QString &mensagem,
                   QString &protocoloEvento, QString &dataHoraRegistro);
    struct Distribuicao {
        QString cStat, xMotivo, ultNSU, maxNSU;
        struct Documento {
            QString nsu, esquema, xml;
        };
        QList<Documento> documentos;
    };
    int distribuicao(const QString &ws, int ambiente, const QString &certificado, const QString &pedidoInterno,
                     QString &pedido, QString &resposta, QString &mensagem, Distribuicao &d);

    AjustesNFeUtil ajustes_;
    struct Aberto;
    mutable std::shared_ptr<Aberto> aberto_; // the last certificate opened
};
#pragma GCC visibility pop

// The stored state of an outbound invoice's NF-e and the writes of its
// transmission: the company's emission parameters, the invoice's status,
// receipt, protocol and XML on NF_SAIDA, and the mark by which one send
// takes the invoice so that two workstations never submit it twice.
//
// Every write here is one statement in one transaction of its own, made on
// the interface thread before or after the authority is called (never while
// a call is under way), and none of them touches an invoice whose stored
// status is 100: an authorised NF-e (its nfeProc) is never overwritten.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class Connection;

// the emission parameters of a company, each trimmed
struct ParametrosEmissaoNFe {
    bool encontrada = false;
    QString ws;          // NFE_WS
    QString uf;          // NFE_EMISSOR
    QString versao;      // NFE_VERSAO
    int ambiente = 2;    // 1 from "1...", else 2
    QString certificado; // NFE_CERTIFICADO
    QString crt;         // "3" for ENQUADRAMENTO "02...", else "1"
    // a Simples Nacional company ("01...") whose activity and table have no
    // SIMPLES_TABELA row: the emission stops at its warning
    bool simplesSemFaixa = false;
};
ParametrosEmissaoNFe CarregarParametrosEmissaoNFe(Connection &c, int empresa);

// the warning of a Simples Nacional company without its table row
QString AvisoSimplesSemFaixa();

// what the emission reads of an invoice (company and number)
struct EstadoNFe {
    bool encontrada = false;
    int numero = 0;
    int nf = 0;
    int cliente = 0;
    QString chave;
    int status = 0;      // NFESTATUS, 0 when null
    QString recibo;      // NFERECIBO
    QString protocolo;   // PROTOCOLO
    QString xml;         // XML
    QString motivo;      // NFE_MOTIVO
};
EstadoNFe LerEstadoNFe(Connection &c, int empresa, int numero);

// The send's hold on the invoice: taken under the row lock after checking
// the stored status, so the check and the mark are one transaction.
struct ReservaEnvioNFe {
    enum Resultado { Reservada, Inexistente, Autorizada, EmEnvio, SemChave };
    Resultado resultado = Inexistente;
    QString marca;    // the send's own mark (Reservada)
    QString estacao;  // the workstation holding it (EmEnvio)
    EstadoNFe antes;  // the invoice as the send found it
};
// a mark older than this is of a send that never gave it back
inline constexpr int kValidadeEnvioNFeSegundos = 600;
ReservaEnvioNFe ReservarEnvioNFe(Connection &c, int empresa, int numero, const QString &terminal);
// gives the invoice back (only the mark of this send)
void LiberarEnvioNFe(Connection &c, int empresa, int numero, const QString &marca);

// One write of an invoice's NF-e state (the outbound or the inbound table)
// in a transaction of its own, retried when it meets another workstation's
// lock: `sql` names :EMPRESA, :NUMERO and the `valores`, and its condition
// keeps an authorised NF-e as it is; true when it changed the row.
bool GravarNaNotaNFe(Connection &c, const QString &sql, int empresa, int numero,
                     const std::vector<std::pair<QString, QVariant>> &valores);
// an empty text stored as a null
QVariant TextoOuNuloNFe(const QString &s);

// The three updates of NF_SAIDA; each answers false when the row holds an
// authorisation (status 100), which then stays as it was. `motivo`, the
// authority's message, goes into NFE_MOTIVO (cut to its column).
// XML, NFeStatus, NFeRecibo and Protocolo (the batch received)
bool GravarEnvio(Connection &c, int empresa, int numero, const QString &xml, int status, const QString &recibo,
                 const QString &protocolo, const QString &motivo = {});
// NFeStatus and NFeRecibo
bool GravarStatus(Connection &c, int empresa, int numero, int status, const QString &recibo,
                  const QString &motivo = {});
// NFeStatus, NFeRecibo, Protocolo and XML (the nfeProc); refused for an
// empty XML
bool GravarAutorizacao(Connection &c, int empresa, int numero, int status, const QString &recibo,
                       const QString &protocolo, const QString &xml, const QString &motivo = {});

// The files of an authorised NF-e for its partner, under the installation's
// drive C: c:\NFe\Autorizada\ + "NFe" + NF in 7 digits + ".xml"/".pdf" (the
// name built from the fiscal number alone), and the company's logo beside
// the program: "LogoNFe" + company in 3 digits + ".JPG".
QString PastaNFeAutorizada();
QString ArquivoXMLAutorizada(int nf);
QString ArquivoPDFAutorizada(int nf);
QString ArquivoLogoNFe(int empresa);
// the DANFE options of the e-mail of NF `nf`:
// [RODAPE=][ARQUIVO=NFe0001234.pdf][PASTA=C:\NFe\Autorizada]
QString OpcoesDANFEEmail(int nf);
// the DANFE options of an authorised invoice shown on screen, its file
// named by the fiscal number as the e-mail's ("NFe0001234.pdf")
QString OpcoesDANFEAutorizada(int nf);

// Writes the stored XML into its file unless the file is there already
// (an existing file is never rewritten); the folder is made when missing.
// Answers false with the reason when the file cannot be written.
bool GravarXMLAutorizada(const QString &arquivo, const QString &xml, QString &erro);
#pragma GCC visibility pop

// The MDF-e of a stored manifest: its row (MDFE) and lists (loading cities,
// route, unloading cities with their NF-e keys, the CT-e keys), the company
// (issuer), the traction vehicle and the driver named in the document,
// assembled into the document's groups (mdfe_document.h). Reads only.
//
// - tpAmb: the company's MDFE_AMBIENTE (1 production, else 2);
// - dhEmi: the issue date at the current time of the issuer's state, with
//   that state's offset;
// - veicTracao/UF: the vehicle's UF (VEICULO.UF), the issuer's state when
//   the vehicle has none;
// - each CT-e key goes under its CT-e's destination city (CTE.CIDADE_DESTINO),
//   a CT-e the company does not hold under the last unloading city;
// - the QR group from the company's MDFE_QRCODE (the national portal's
//   address when empty).
#pragma once
#pragma GCC visibility push(default)

#include "edocs/mdfe/mdfe_document.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

struct DocumentoMDFe {
    bool gerado = false;
    QString chave;
    QByteArray xml;        // the unsigned document
    QString arquivo;       // where it was written ("" when kept in memory)
    QStringList mensagens; // why it was not made, for the user
    DadosMDFe dados;
    // the closing place: the last unloading city (state and municipality IBGE codes)
    QString cUFEncerramento, cMunEncerramento;
};

// `pasta`: the folder the document is written to as <key>-mdfe.xml (empty:
// in memory only); `agora`: the moment of the assembly (invalid: the clock's)
DocumentoMDFe MontarDocumentoMDFe(Connection &c, int empresa, int numero, const QString &pasta = {},
                                  const QDateTime &agora = {});

// The access key a manifest must carry, the stored one given: the stored key
// when the authority knows it (STATUS 100, 101, 103, 105, 132, 135, 301,
// 302) or when it still matches the fields; else a new one that keeps the
// stored key's numeric code when it may stand with the new number, and
// otherwise draws a random one. Throws ErroChaveNFe for a field that does not fit.
QString ChaveDoManifesto(const QString &chaveGravada, int status, const QString &uf, const QString &cnpj,
                         const QDate &emissao, const QString &modelo, const QString &serie, int numero);

// The environment of the company's MDF-e setting (MDFE_AMBIENTE)
inline int AmbienteMDFe(const QString &ambiente) { return ambiente.trimmed().startsWith(QLatin1Char('1')) ? 1 : 2; }

// The folder the manifests' files go to: "c:\xml\" under the installation's drive-C root
QString PastaXmlMDFe();
#pragma GCC visibility pop

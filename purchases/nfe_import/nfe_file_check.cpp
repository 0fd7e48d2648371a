/*
 * Decides whether the bytes of an XML file prove an authorised NF-e or CT-e, or the cancellation
 * of an NF-e, before anything is taken from it. An authorised document passes through parsing,
 * schema, signature, issuer, certificate chain, protocol and status, in that order, because later
 * steps use the key, digest and signer that earlier ones obtained. A cancellation follows a
 * shorter path, with the key inside the signed element as its anchor. The first failed step ends
 * the check with a reason in Portuguese for the user; ok is set to true only at the end of each
 * path.
 */
#include "nfe_file_check.h"

#include "edocs/component/schemas.h"
#include "edocs/component/signing.h"
#include "edocs/component/trust_store.h"
#include "edocs/component/xml_tools.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace
{

// the schemas of the authorised NF-e (nfeProc) and the authorised CT-e (cteProc)
constexpr const char EsquemaNFeProc[] = "procNFe_v4.00.xsd";
constexpr const char EsquemaCTeProc[] = "cte-4.00/procCTe_v4.00.xsd";

// Looks at direct children only and compares the name without its namespace. A null parent gives
// null, so lookups can be chained, as in filho(filho(inf, "total"), "ICMSTot"), and only the last
// result needs a test.
xmlNode *filho(xmlNode *pai, const char *nome)
{
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

bool nomeDe(xmlNode *n, const char *nome) { return n && xmlStrEqual(n->name, BAD_CAST nome); }

QString textoFilho(xmlNode *pai, const char *nome) { return xmlnfe::textoDe(filho(pai, nome)).trimmed(); }

// the capitals and digits of a tax id as the file writes it
QString documento(const QString &texto)
{
    // Punctuation and spaces drop out: "12.345.678/0001-95" becomes "12345678000195". Letters
    // stay, so an Id passed through here keeps its prefix.
    QString r;
    for (QChar ch : texto.trimmed().toUpper())
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'))
            r += ch;
    return r;
}

// a moment of the layout ("2026-12-01T10:20:30-03:00", or a date alone)
QDateTime momento(const QString &texto)
{
    QDateTime m = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    // A date alone may still parse as midnight in the machine's zone or fail here, depending on
    // Qt's reading of the text; only a failed reading reaches the fallback.
    if (!m.isValid()) {
        const QDate d = QDate::fromString(texto.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
        // Noon UTC keeps the calendar day in Brazil: 12:00 UTC is 09:00 at -03:00, while midnight
        // UTC would fall on the evening before.
        if (d.isValid())
            m = QDateTime(d, QTime(12, 0), Qt::UTC);
    }
    return m;
}

VerificacaoArquivoXML recusa(const QString &motivo)
{
    VerificacaoArquivoXML r;
    r.motivo = motivo;
    return r;
}

// What sets the two documents apart in their proofs
struct Modelo {
    const char *nome;       // "NF-e", "CT-e"
    // Carries its own gender, since the message it is put into cannot inflect it.
    const char *outro;      // "outra NF-e", "outro CT-e"
    const char *raiz;       // nfeProc, cteProc
    const char *documento;  // NFe, CTe
    const char *informacao; // infNFe, infCte
    const char *protocolo;  // protNFe, protCTe
    const char *chave;      // chNFe, chCTe
    const char *prefixo;    // of the Id: "NFe", "CTe"
    const char *esquema;
};

// verificarDocumento recognises the NF-e by the address of this object, so it must be passed by
// reference and never copied.
const Modelo kNFe{"NF-e", "outra NF-e", "nfeProc", "NFe", "infNFe", "protNFe", "chNFe", "NFe", EsquemaNFeProc};
const Modelo kCTe{"CT-e", "outro CT-e", "cteProc", "CTe", "infCte", "protCTe", "chCTe", "CTe", EsquemaCTeProc};

// The authority's protocol: of this document's key and digest, of its
// environment and, when the authority signed it, with a signature that
// verifies by a certificate of ICP-Brasil that is not the issuer's own.
// An authority's reply without signature is taken on the key and the digest
// it repeats (several states send none); the issuer's own signature over
// the document, checked before, is what ties it to the firm.
std::optional<QString> verificarProtocolo(xmlDoc *doc, xmlNode *prot, const Modelo &m, const QString &chave,
                                          const QString &resumo, const QString &tpAmb, const QString &emitente)
{
    xmlNode *infProt = filho(prot, "infProt");
    const QString chaveProtocolo = textoFilho(infProt, m.chave);
    if (chaveProtocolo != chave)
        return QStringLiteral("O protocolo do arquivo é de %1 (chave %2), não deste documento (chave %3): o "
                              "documento foi recusado.")
            .arg(QLatin1String(m.outro), chaveProtocolo, chave);
    // Base64 may be wrapped over several lines in the file, so inner white space is removed before
    // the digest is compared as text. An empty digVal is refused, so two missing digests never
    // count as a match.
    const QString digVal = xmlnfe::textoDe(filho(infProt, "digVal")).simplified().remove(QLatin1Char(' '));
    if (digVal.isEmpty() || digVal != resumo)
        return QStringLiteral("O protocolo do arquivo não é deste documento: o resumo que ele autorizou (digVal) "
                              "não é o da assinatura do documento (%1); o documento foi alterado depois de "
                              "autorizado ou o protocolo é de outro.")
            .arg(QLatin1String(m.nome));
    const QString ambiente = textoFilho(infProt, "tpAmb");
    if (ambiente != tpAmb)
        return QStringLiteral("O protocolo do arquivo é do ambiente %1 (%2) e o documento (%3) é do ambiente %4 (%5): um "
                              "protocolo de homologação não autoriza um documento de produção; o arquivo foi recusado.")
            .arg(ambiente, ambiente == QLatin1String("1") ? QStringLiteral("produção") : QStringLiteral("homologação"),
                 QLatin1String(m.nome), tpAmb,
                 tpAmb == QLatin1String("1") ? QStringLiteral("produção") : QStringLiteral("homologação"));
    // nullopt means no objection; a text is the reason for refusal.
    if (!filho(prot, "Signature"))
        return std::nullopt;
    QString mensagem, signatario;
    assinaturanfe::CertificadosAssinatura cadeia;
    if (!assinaturanfe::verificar(doc, "infProt", mensagem, &signatario, nullptr, &cadeia))
        return QStringLiteral("A assinatura da autoridade no protocolo não confere (%1): o arquivo foi recusado.")
            .arg(mensagem);
    QString motivo;
    // The chain is judged at the moment of receipt written in the protocol, not at the moment of
    // import.
    if (!confiancanfe::verificarCadeia(cadeia.signatario, cadeia.outros, momento(textoFilho(infProt, "dhRecbto")),
                                       motivo))
        return QStringLiteral("O protocolo não foi assinado pela autoridade: %1. O arquivo foi recusado.").arg(motivo);
    // Eight characters are the root of a CNPJ, shared by a firm's branches, so a protocol signed
    // by another branch of the issuer is refused too.
    if (!signatario.isEmpty() && signatario.left(8) == emitente.left(8))
        return QStringLiteral("O protocolo foi assinado pelo próprio emitente (%1), não pela autoridade: o arquivo "
                              "foi recusado.")
            .arg(signatario);
    return std::nullopt;
}

// the instalments of the billing add up to the document's total
std::optional<QString> verificarParcelas(xmlNode *inf, const QString &chave)
{
    xmlNode *cobr = filho(inf, "cobr");
    Decimal soma;
    int parcelas = 0;
    // Only the dup children count; other elements of cobr are passed over. A vDup that cannot be
    // read adds nothing to the sum but still counts as an instalment.
    for (xmlNode *n = cobr ? cobr->children : nullptr; n; n = n->next)
        if (nomeDe(n, "dup")) {
            ++parcelas;
            soma += Decimal::parseInvariant(textoFilho(n, "vDup")).value_or(Decimal());
        }
    // Without instalments there is nothing to compare, so an invoice with no billing passes.
    if (parcelas == 0)
        return std::nullopt;
    const Decimal total =
        Decimal::parseInvariant(textoFilho(filho(filho(inf, "total"), "ICMSTot"), "vNF")).value_or(Decimal());
    // The match is exact, with no tolerance for rounding: for a total of 100,00, instalments of
    // 33,33, 33,33 and 33,34 pass, while three of 33,33 give 99,99 and are refused.
    if (soma == total)
        return std::nullopt;
    // The number goes in by its own arg call because the overload with several arguments takes
    // only strings; it fills %1 and the next call fills %2 to %4.
    return QStringLiteral("As %1 parcela(s) da NF-e de chave %2 somam %3 e o total da nota é %4: as contas a pagar "
                          "não fechariam com a nota; o arquivo foi recusado.")
        .arg(parcelas)
        .arg(chave, soma.toString(2, QLatin1Char(',')), total.toString(2, QLatin1Char(',')));
}

VerificacaoArquivoXML verificarDocumento(const QByteArray &texto, const Modelo &m)
{
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(texto, &erro);
    if (!doc)
        return recusa(QStringLiteral("O arquivo não é um XML aceito: %1.").arg(erro));
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    // A file whose root is the bare document, without the wrapper, leaves prot null and is refused
    // below just like a wrapper without protocol.
    xmlNode *prot = nomeDe(raiz, m.raiz) ? filho(raiz, m.protocolo) : nullptr;
    xmlNode *infProt = filho(prot, "infProt");
    if (!infProt)
        return recusa(QStringLiteral("O arquivo traz o documento (%1) sem o protocolo de autorização (%2 com %3): só "
                                     "um documento autorizado pode ser importado.")
                          .arg(QLatin1String(m.nome), QLatin1String(m.raiz), QLatin1String(m.protocolo)));

    // the schema on the document already read, not on a second parse
    QString mensagem;
    const esquemanfe::Resultado esquema = esquemanfe::validar(doc.get(), QLatin1String(m.esquema));
    // Tested before the error list, because an empty list says something only when the schema was
    // really loaded.
    if (!esquema.esquemaCarregado)
        return recusa(QStringLiteral("O esquema %1 não pôde ser carregado.").arg(QLatin1String(m.esquema)));
    if (!esquema.erros.isEmpty())
        return recusa(QStringLiteral("O documento não está de acordo com o esquema %1 (%2 erro(s)).\n%3")
                          .arg(QLatin1String(m.esquema))
                          .arg(esquema.erros.size())
                          .arg(esquema.erros.mid(0, 3).join(QLatin1Char('\n'))));

    // the document's own element, where the schema puts it (never one
    // found deeper, as a CT-e's list of NF-e keys)
    xmlNode *inf = filho(filho(raiz, m.documento), m.informacao);
    // resumo receives the digest of the document's signature here and is compared later with the
    // digVal of the protocol, so this step must come before verificarProtocolo.
    QString signatario, resumo;
    assinaturanfe::CertificadosAssinatura cadeia;
    if (!inf || !assinaturanfe::verificar(doc.get(), m.informacao, mensagem, &signatario, &resumo, &cadeia))
        return recusa(inf ? mensagem : QStringLiteral("O arquivo não traz o elemento %1 do documento (%2).")
                                           .arg(QLatin1String(m.informacao), QLatin1String(m.nome)));
    // The signature check is given a name, not a node. Comparing pointers requires that a search
    // by that name lands on the same element from which the data below are read.
    if (xmlnfe::achar(raiz, m.informacao) != inf)
        return recusa(QStringLiteral("A assinatura do arquivo não é a do elemento %1 do documento (%2): o arquivo foi "
                                     "recusado.")
                          .arg(QLatin1String(m.informacao), QLatin1String(m.nome)));
    xmlNode *emitente = filho(inf, "emit");
    const QString cnpj = documento(textoFilho(emitente, "CNPJ"));
    const QString cpf = documento(textoFilho(emitente, "CPF"));
    // A CNPJ takes precedence over a CPF. For a CNPJ the root is enough, so a certificate of
    // 12345678000195 may sign for the branch 12345678000276; a CPF must match whole. With neither
    // in the file, the document is refused.
    const bool doEmitente = !cnpj.isEmpty() ? signatario.size() == 14 && signatario.left(8) == cnpj.left(8)
                                            : !cpf.isEmpty() && signatario == cpf;
    if (!doEmitente)
        return recusa(QStringLiteral("O documento (%1) foi assinado com o certificado de %2, que não é o do emitente (%3): o "
                                     "documento não é prova do emitente e foi recusado.")
                          .arg(QLatin1String(m.nome),
                               signatario.isEmpty() ? QStringLiteral("um titular sem CNPJ") : signatario,
                               cnpj.isEmpty() ? cpf : cnpj));
    xmlNode *ide = filho(inf, "ide");
    QString motivo;
    // dhEmi holds date and time; dEmi, a date alone, is used only when the first is empty. The
    // certificate is judged at this moment, not today.
    const QString emissao = !textoFilho(ide, "dhEmi").isEmpty() ? textoFilho(ide, "dhEmi") : textoFilho(ide, "dEmi");
    if (!confiancanfe::verificarCadeia(cadeia.signatario, cadeia.outros, momento(emissao), motivo))
        return recusa(QStringLiteral("O certificado que assinou o documento (%1) não é prova do emitente: %2. O arquivo foi "
                                     "recusado.")
                          .arg(QLatin1String(m.nome), motivo));

    // xmlGetProp returns a copy that must be freed, which is done after QString has taken its own.
    // Cutting the prefix leaves the bare key: "NFe3526..." becomes "3526...".
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    const QString chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).mid(int(qstrlen(m.prefixo)));
    xmlFree(id);
    if (const auto r = verificarProtocolo(doc.get(), prot, m, chave, resumo, textoFilho(ide, "tpAmb"),
                                          cnpj.isEmpty() ? cpf : cnpj))
        return recusa(*r);
    bool ok = false;
    const int cStat = textoFilho(infProt, "cStat").toInt(&ok);
    // A protocol may also report a refusal, so its presence is not enough: only 100 and 150 pass,
    // and a status that is not a number leaves ok false.
    if (!ok || (cStat != 100 && cStat != 150))
        return recusa(QStringLiteral("O documento (%1) não está autorizado: o protocolo traz a situação %2 - %3.")
                          .arg(QLatin1String(m.nome), textoFilho(infProt, "cStat"), textoFilho(infProt, "xMotivo")));
    // Only the NF-e has its instalments compared; a CT-e skips this step.
    if (&m == &kNFe)
        if (const auto r = verificarParcelas(inf, chave))
            return recusa(*r);
    VerificacaoArquivoXML r;
    r.ok = true;
    r.cStat = cStat;
    r.protocolo = textoFilho(infProt, "nProt");
    r.chave = chave;
    return r;
}

// A cancellation undoes an authorised NF-e: it is the issuer's or nobody's.
// The key it cancels is the one inside what was signed (infCanc, or the
// cancellation event's infEvento), never another chNFe of the file, and the
// certificate that signed chains to ICP-Brasil and is issued to the CNPJ of
// that key.
VerificacaoArquivoXML verificarCancelamento(const QByteArray &texto)
{
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(texto, &erro);
    if (!doc)
        return recusa(QStringLiteral("O arquivo não é um XML aceito: %1.").arg(erro));
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    const bool evento = xmlnfe::achar(raiz, "infEvento") != nullptr;
    // One name serves both the signature check and the reading of the fields, so what is read is
    // looked up under the name that was verified.
    const char *elemento = evento ? "infEvento" : "infCanc";
    xmlNode *inf = xmlnfe::achar(raiz, elemento);
    QString mensagem, signatario;
    assinaturanfe::CertificadosAssinatura cadeia;
    if (!assinaturanfe::verificar(doc.get(), elemento, mensagem, &signatario, nullptr, &cadeia))
        return recusa(mensagem);
    // Other kinds of event share the infEvento element, so the type must be checked before the key
    // is taken as cancelled.
    if (evento && textoFilho(inf, "tpEvento") != QLatin1String("110111"))
        return recusa(QStringLiteral("O evento do arquivo (%1) não é um cancelamento de NF-e.")
                          .arg(textoFilho(inf, "tpEvento")));
    const QString chave = documento(textoFilho(inf, "chNFe"));
    // the Id names the same key (a reader of the Id cancels what was signed)
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    // contains is used below because the Id has more than the key, such as its "ID" prefix.
    const QString idCancelado = documento(QString::fromUtf8(reinterpret_cast<const char *>(id)));
    xmlFree(id);
    // The length test also rules out an empty key, which contains would find in whatever Id is
    // given.
    if (chave.size() != 44 || !idCancelado.contains(chave))
        return recusa(QStringLiteral("O cancelamento não diz com clareza qual NF-e cancela (chave %1, Id %2): o "
                                     "arquivo foi recusado.")
                          .arg(chave, idCancelado));
    // The issuer's CNPJ follows the first six characters of the key: in "35260112345678000195..."
    // it is 12345678000195.
    const QString cnpj = chave.mid(6, 14);
    // Roots are compared, so the head office may cancel a branch's invoice. An event also names
    // its author in CNPJ, and that must share the same root.
    if (cnpj.isEmpty() || signatario.size() != 14 || signatario.left(8) != cnpj.left(8) ||
        (evento && documento(textoFilho(inf, "CNPJ")).left(8) != cnpj.left(8)))
        return recusa(QStringLiteral("O cancelamento foi assinado com o certificado de %1, que não é o do emitente da "
                                     "NF-e cancelada (%2): o arquivo foi recusado.")
                          .arg(signatario.isEmpty() ? QStringLiteral("um titular sem CNPJ") : signatario, cnpj));
    // the event is dated; the old cancellation is judged today
    const QDateTime quando = evento ? momento(textoFilho(inf, "dhEvento")) : QDateTime::currentDateTimeUtc();
    QString motivo;
    if (!confiancanfe::verificarCadeia(cadeia.signatario, cadeia.outros, quando, motivo))
        return recusa(QStringLiteral("O certificado que assinou o cancelamento não é prova do emitente: %1. O arquivo "
                                     "foi recusado.")
                          .arg(motivo));
    // cStat and protocolo keep their defaults here, since no protocol is read for a cancellation.
    VerificacaoArquivoXML r;
    r.ok = true;
    r.chave = chave;
    return r;
}

} // namespace

VerificacaoArquivoXML VerificarArquivoXML(const QByteArray &texto, TipoArquivoXML tipo)
{
    // There is no default label, so the compiler can warn when a new type is left out. A value
    // that matches no case ends in the cancellation check.
    switch (tipo) {
    case TipoArquivoXML::NFe:
        return verificarDocumento(texto, kNFe);
    case TipoArquivoXML::CTe:
        return verificarDocumento(texto, kCTe);
    case TipoArquivoXML::Cancelamento:
        break;
    }
    return verificarCancelamento(texto);
}

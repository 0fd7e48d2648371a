#include "cte_util.h"

#include "edocs/component/result_codes.h"
#include "edocs/component/webservice_table.h"
#include "edocs/component/xml_tools.h"

#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>

#include <libxml/tree.h>

#include <zlib.h>

namespace {

constexpr const char NsCTe[] = "http://www.portalfiscal.inf.br/cte";

QMutex &travaDacte()
{
    static QMutex m;
    return m;
}
GeradorDACTE &geradorDacte()
{
    static GeradorDACTE g;
    return g;
}

QByteArray gzip(const QByteArray &dados)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    saida.resize(int(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? saida : QByteArray();
}

QString atributo(xmlNode *n, const char *nome)
{
    xmlChar *v = n ? xmlGetProp(n, BAD_CAST nome) : nullptr;
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return r;
}

// the key of a CT-e document (its infCte Id without "CTe"); empty when none
QString chaveDe(xmlNode *raiz)
{
    xmlNode *inf = raiz ? xmlnfe::achar(raiz, "infCte") : nullptr;
    const QString id = atributo(inf, "Id");
    return id.startsWith(QLatin1String("CTe")) ? id.mid(3) : QString();
}

// the authoriser or state the call goes to: the company's CTE_WS, else the
// issuer's state (the key's first two digits)
QString identificador(const QString &ws, const QString &chave)
{
    const QString t = ws.trimmed();
    return t.isEmpty() ? enderecosnfe::siglaUf(chave.left(2)) : t;
}

bool definitivo(int codigo) { return codigo == 100 || codigo == 150 || codigo == 110 || codigo == 301 || codigo == 302; }

QString codigoMensagem(const QString &cStat, const QString &xMotivo) { return cStat + QStringLiteral(" - ") + xMotivo; }

// the element serialised alone with its namespace declared on it
QString isolado(xmlDoc *doc, xmlNode *no)
{
    if (no->ns) {
        bool declarado = false;
        for (xmlNs *d = no->nsDef; d; d = d->next)
            declarado = declarado || xmlStrEqual(d->href, no->ns->href);
        if (!declarado)
            xmlNewNs(no, no->ns->href, no->ns->prefix);
    }
    return QString::fromUtf8(xmlnfe::gravarNo(doc, no));
}

} // namespace

void DefinirGeradorDACTE(GeradorDACTE gerador)
{
    QMutexLocker g(&travaDacte());
    geradorDacte() = std::move(gerador);
}

CTeUtil::CTeUtil(AjustesNFeUtil ajustes) : nfe_(std::move(ajustes)) {}

int CTeUtil::EnviaCTe(const QString &ws, const QString &documento, QString &recibo, const QString &certificado,
                      const QString &versao, QString &compartilhado, QString &mensagem1, QString &mensagem2,
                      QString &assinado, QString &s1, QString &s2, QString &s3)
{
    Q_UNUSED(versao); // the layout in force is 4.00
    recibo.clear();
    compartilhado.clear();
    mensagem1.clear();
    mensagem2.clear();
    s1.clear();
    s2.clear();
    s3.clear();
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(documento, &erro);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    const QString chave = chaveDe(raiz);
    if (!raiz || !xmlStrEqual(raiz->name, BAD_CAST "CTe") || chave.size() != 44) {
        mensagem2 = QStringLiteral("O documento não é um CT-e: %1").arg(erro.isEmpty() ? QStringLiteral("sem infCte") : erro);
        mensagem1 = mensagem2;
        return nfecodigo::FalhaPedidoInvalido;
    }
    s3 = chave;
    int codigo = 0;
    QString texto = documento;
    if (!xmlnfe::achar(raiz, "Signature")) {
        texto = nfe_.Assinar(documento, QStringLiteral("infCte"), certificado, codigo, mensagem2);
        if (codigo != nfecodigo::Assinado) {
            mensagem1 = mensagem2;
            return codigo;
        }
    }
    // the document and its road modal against their schemas
    int erros = 0;
    QString lista, porque;
    if (nfe_.ValidaXML(texto, 57, porque, erros, lista) != nfecodigo::Valido) {
        mensagem1 = lista;
        mensagem2 = porque;
        return nfecodigo::Invalido;
    }
    {
        xmlnfe::Doc d = xmlnfe::ler(texto);
        xmlNode *rodo = xmlnfe::achar(xmlDocGetRootElement(d.get()), "rodo");
        if (rodo) {
            const QString modal = isolado(d.get(), rodo);
            if (nfe_.ValidaXML(modal, 571, porque, erros, lista) != nfecodigo::ValidoEvento) {
                mensagem1 = lista;
                mensagem2 = QStringLiteral("O modal rodoviário do CT-e não está de acordo com o esquema: %1").arg(porque);
                return nfecodigo::Invalido;
            }
        }
    }
    assinado = texto;
    xmlnfe::Doc d = xmlnfe::ler(texto);
    const int ambiente = AmbienteNFe(xmlnfe::texto(xmlDocGetRootElement(d.get()), "tpAmb"));
    // the document without its declaration, compressed and in base64
    const QByteArray semDeclaracao = xmlnfe::gravarNo(d.get(), xmlDocGetRootElement(d.get()));
    NFeUtil::ServicoDFe s;
    s.ws = identificador(ws, chave);
    s.modelo = 57;
    s.ambiente = ambiente;
    s.servico = QStringLiteral("CTeRecepcaoSincV4");
    s.metodo = QStringLiteral("cteRecepcao");
    s.corpo = gzip(semDeclaracao).toBase64();
    QString resposta;
    if ((codigo = nfe_.ChamarServicoDFe(s, certificado, s1, resposta, mensagem2)) != 0) {
        mensagem1 = mensagem2;
        return codigo;
    }
    s2 = resposta;
    mensagem1 = resposta;
    xmlnfe::Doc r = xmlnfe::ler(resposta);
    xmlNode *ret = r ? xmlDocGetRootElement(r.get()) : nullptr;
    const QString cStat = xmlnfe::texto(ret, "cStat");
    xmlNode *prot = xmlnfe::achar(ret, "protCTe");
    const QString cStatCTe = prot ? xmlnfe::texto(prot, "cStat") : QString();
    mensagem2 = prot ? xmlnfe::texto(prot, "xMotivo") : xmlnfe::texto(ret, "xMotivo");
    const int resultado = (prot ? cStatCTe : cStat).toInt();
    if (definitivo(resultado) || resultado == ctecodigo::EmProcessamento) {
        const QString nProt = prot ? xmlnfe::texto(prot, "nProt") : QString();
        QString quando = prot ? xmlnfe::texto(prot, "dhRecbto") : xmlnfe::texto(ret, "dhRecbto");
        quando.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        recibo = !nProt.isEmpty() ? nProt : quando.left(14);
        if (recibo.isEmpty())
            recibo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        compartilhado = resposta;
        mensagem2 = codigoMensagem(QString::number(resultado), mensagem2);
        return ctecodigo::LoteRecebido;
    }
    return resultado;
}

int CTeUtil::consultar(const QString &ws, int ambiente, const QString &chave, const QString &certificado,
                       QString &resposta, QString &mensagem)
{
    NFeUtil::ServicoDFe s;
    s.ws = identificador(ws, chave);
    s.modelo = 57;
    s.ambiente = ambiente;
    s.servico = QStringLiteral("CTeConsultaV4");
    s.metodo = QStringLiteral("cteConsultaCT");
    const QString pedido = QStringLiteral("<consSitCTe xmlns=\"%1\" versao=\"4.00\"><tpAmb>%2</tpAmb><xServ>CONSULTAR</xServ>"
                                          "<chCTe>%3</chCTe></consSitCTe>")
                               .arg(QLatin1String(NsCTe))
                               .arg(ambiente == 1 ? 1 : 2)
                               .arg(chave);
    int erros = 0;
    QString lista;
    if (nfe_.ValidaXML(pedido, 572, mensagem, erros, lista) != nfecodigo::ValidoEvento) {
        mensagem = lista;
        return nfecodigo::FalhaPedidoInvalido;
    }
    s.corpo = pedido.toUtf8();
    QString enviado;
    return nfe_.ChamarServicoDFe(s, certificado, enviado, resposta, mensagem);
}

int CTeUtil::BuscaCTe(const QString &ws, int ambiente, const QString &emissor, const QString &assinado,
                      const QString &recibo, QString &autorizado, QString &protocolo, QString &s0,
                      const QString &certificado, const QString &versao, QString &compartilhado, QString &mensagem1,
                      QString &mensagem2, QString &s1, QString &s2, QString &s3)
{
    Q_UNUSED(emissor);
    Q_UNUSED(versao);
    autorizado.clear();
    mensagem1.clear();
    mensagem2.clear();
    s0.clear();
    s1.clear();
    s2.clear();
    s3.clear();
    if (recibo.trimmed().isEmpty()) {
        mensagem2 = QStringLiteral("Número do recibo inexistente.");
        mensagem1 = mensagem2;
        return nfecodigo::FalhaPedidoInvalido;
    }
    xmlnfe::Doc doc = xmlnfe::ler(assinado);
    const QString chave = chaveDe(doc ? xmlDocGetRootElement(doc.get()) : nullptr);
    if (chave.size() != 44) {
        mensagem2 = QStringLiteral("O CT-e assinado não foi informado.");
        mensagem1 = mensagem2;
        return nfecodigo::FalhaPedidoInvalido;
    }
    // the answer kept from the send, when it is of this CT-e and final
    QString resposta;
    {
        xmlnfe::Doc k = xmlnfe::ler(compartilhado);
        xmlNode *prot = k ? xmlnfe::achar(xmlDocGetRootElement(k.get()), "protCTe") : nullptr;
        if (prot && xmlnfe::texto(prot, "chCTe") == chave && definitivo(xmlnfe::texto(prot, "cStat").toInt()))
            resposta = compartilhado;
    }
    if (resposta.isEmpty()) {
        QString mensagem;
        if (const int rc = consultar(ws, ambiente, chave, certificado, resposta, mensagem)) {
            mensagem1 = mensagem2 = mensagem;
            return rc;
        }
    }
    mensagem1 = resposta;
    s1 = resposta;
    xmlnfe::Doc r = xmlnfe::ler(resposta);
    xmlNode *ret = r ? xmlDocGetRootElement(r.get()) : nullptr;
    xmlNode *prot = xmlnfe::achar(ret, "protCTe");
    if (!prot || xmlnfe::texto(prot, "chCTe") != chave) {
        const QString cStat = xmlnfe::texto(ret, "cStat");
        // not in the authority's base yet: still being processed
        if (cStat == QLatin1String("217") || cStat == QLatin1String("105")) {
            mensagem2 = QStringLiteral("CT-e em processamento na SEFAZ: consulte novamente em alguns instantes.");
            return ctecodigo::EmProcessamento;
        }
        mensagem2 = xmlnfe::texto(ret, "xMotivo");
        return cStat.toInt() ? cStat.toInt() : nfecodigo::FalhaRespostaInvalida;
    }
    const int codigo = xmlnfe::texto(prot, "cStat").toInt();
    mensagem2 = xmlnfe::texto(prot, "xMotivo");
    if (const QString nProt = xmlnfe::texto(prot, "nProt"); !nProt.isEmpty())
        protocolo = nProt;
    if (definitivo(codigo)) {
        const QString protCTe = isolado(r.get(), prot);
        compartilhado = resposta;
        if (codigo == 100 || codigo == 150) {
            autorizado = JuntarProtocolo(assinado, protCTe);
            if (autorizado.isEmpty()) {
                mensagem2 = QStringLiteral("O protocolo da SEFAZ não é deste documento (chave ou resumo diferente).");
                return nfecodigo::FalhaRespostaInvalida;
            }
        }
    }
    return codigo;
}

QString CTeUtil::JuntarProtocolo(const QString &assinado, const QString &protocolo)
{
    xmlnfe::Doc doc = xmlnfe::ler(assinado);
    xmlnfe::Doc prot = xmlnfe::ler(protocolo);
    xmlNode *cteNo = doc ? xmlnfe::achar(xmlDocGetRootElement(doc.get()), "CTe") : nullptr;
    xmlNode *p = prot ? xmlnfe::achar(xmlDocGetRootElement(prot.get()), "protCTe") : nullptr;
    if (!cteNo || !p)
        return {};
    const QString chave = chaveDe(cteNo);
    xmlNode *assinatura = xmlnfe::achar(cteNo, "Signature");
    const QString digest = assinatura ? xmlnfe::texto(assinatura, "DigestValue") : QString();
    if (chave.isEmpty() || xmlnfe::texto(p, "chCTe") != chave || digest.isEmpty()
        || xmlnfe::texto(p, "digVal") != digest || xmlnfe::texto(p, "nProt").isEmpty()
        || !definitivo(xmlnfe::texto(p, "cStat").toInt()))
        return {};
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"%1\" versao=\"4.00\">")
               .arg(QLatin1String(NsCTe))
           + isolado(doc.get(), cteNo) + isolado(prot.get(), p) + QStringLiteral("</cteProc>");
}

int CTeUtil::geraPdfDACTE(const QString &documento, const QString &logo, const QString &modo,
                          const QString &visualizar, const QString &parametros, QString *mensagem)
{
    Q_UNUSED(logo);
    Q_UNUSED(modo);
    Q_UNUSED(visualizar);
    GeradorDACTE g;
    {
        QMutexLocker t(&travaDacte());
        g = geradorDacte();
    }
    QString texto;
    int codigo = ctecodigo::DacteIndisponivel;
    if (!g)
        texto = QStringLiteral("A geração do DACTE não está disponível nesta instalação.");
    else
        codigo = g(documento, parametros, texto);
    if (mensagem)
        *mensagem = texto;
    return codigo;
}

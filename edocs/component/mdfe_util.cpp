// The MDF-e operations of the component (model 58, layout 3.00): the
// synchronous reception, the query by key, the cancel and closing events.
#include "nfe_util.h"

#include "edocs/component/nfe_util_chamada.h"
#include "edocs/component/schemas.h"
#include "edocs/component/signing.h"
#include "edocs/component/webservice_table.h"
#include "edocs/component/xml_tools.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <libxml/tree.h>

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace {

constexpr const char NsMDFe[] = "http://www.portalfiscal.inf.br/mdfe";
constexpr int ModeloMDFe = 58;

bool chaveValida(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(s).hasMatch();
}

QString codigoMensagem(const QString &cStat, const QString &xMotivo) { return cStat + QStringLiteral(" - ") + xMotivo; }

// the authoriser of the MDF-e: the one named when the table has it, else SVRS
QString autorizadorMDFe(const QString &tabela, const QString &ws, int ambiente, const char *servico)
{
    const QString a = enderecosnfe::autorizador(ws, ModeloMDFe);
    if (!a.isEmpty() && !enderecosnfe::endereco(tabela, a, ModeloMDFe, ambiente, QLatin1String(servico)).isEmpty())
        return a;
    return QStringLiteral("SVRS");
}

QByteArray gzip(const QByteArray &dados)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray saida;
    saida.resize(int(deflateBound(&z, uLong(dados.size())) + 32));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    saida.resize(int(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? saida : QByteArray();
}

// the errors of one element against a schema, as lines
QStringList errosDe(xmlNode *no, const char *esquema)
{
    xmlnfe::Doc sozinho(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode *copia = xmlDocCopyNode(no, sozinho.get(), 1);
    xmlDocSetRootElement(sozinho.get(), copia);
    xmlReconciliateNs(sozinho.get(), copia);
    const esquemanfe::Resultado r = esquemanfe::validar(sozinho.get(), QString::fromLatin1(esquema));
    if (!r.esquemaCarregado)
        return {QStringLiteral("o esquema %1 não pôde ser carregado").arg(QLatin1String(esquema))};
    return r.erros;
}

QString idDe(xmlNode *inf)
{
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(id));
    xmlFree(id);
    return r;
}

// What the synchronous reception answered, kept for BuscaMDFe
struct Resultado {
    QString chave, cStat, xMotivo, nProt;
    QByteArray protocolo; // protMDFe, whole
};
QMutex &travaResultados()
{
    static QMutex m;
    return m;
}
QHash<QString, Resultado> &resultados()
{
    static QHash<QString, Resultado> r;
    return r;
}

QString novoRecibo()
{
    static QMutex m;
    static qint64 ultimo = 0;
    QMutexLocker g(&m);
    // fifteen digits: milliseconds of the day's epoch, strictly increasing in a run
    ultimo = std::max(ultimo + 1, QDateTime::currentMSecsSinceEpoch() % 1000000000000000LL);
    return QStringLiteral("%1").arg(ultimo, 15, 10, QLatin1Char('0'));
}

bool protocoloDoManifesto(int codigo) { return codigo == 100 || codigo == 301 || codigo == 302; }

// the mdfeProc of the signed manifest and its protocol
QString juntar(xmlNode *mdfe, const QByteArray &protocolo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc xmlns=\"%1\" versao=\"3.00\">")
               .arg(QLatin1String(NsMDFe))
           + QString::fromUtf8(nfeinterno::Isolar(mdfe) + protocolo) + QStringLiteral("</mdfeProc>");
}

} // namespace

int NFeUtil::ValidaMDFe(const QString &documento, QString &mensagem, QString &listaErros)
{
    listaErros.clear();
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(documento, &erro);
    xmlNode *mdfe = doc ? xmlnfe::achar(xmlDocGetRootElement(doc.get()), "MDFe") : nullptr;
    if (!mdfe) {
        mensagem = doc ? QStringLiteral("O documento não é um MDF-e.")
                       : QStringLiteral("O documento não é um XML bem formado: %1").arg(erro);
        listaErros = mensagem;
        return nfecodigo::ValidacaoMalFormado;
    }
    QStringList erros = errosDe(mdfe, "mdfe-3.00a/mdfe_v3.00.xsd");
    if (xmlNode *rodo = xmlnfe::achar(mdfe, "rodo"))
        erros += errosDe(rodo, "mdfe-3.00a/mdfeModalRodoviario_v3.00.xsd");
    else
        erros << QStringLiteral("o manifesto não traz o grupo do modal rodoviário (rodo)");
    if (!erros.isEmpty()) {
        listaErros = erros.join(QLatin1Char('\n'));
        mensagem = QStringLiteral("O MDF-e não está de acordo com o leiaute 3.00 (%1 erro(s)):\n%2")
                       .arg(erros.size())
                       .arg(listaErros);
        return nfecodigo::Invalido;
    }
    mensagem = QStringLiteral("MDF-e válido (leiaute 3.00).");
    return nfecodigo::Valido;
}

QString NFeUtil::EnviaMDFe(const QString &ws, const QString &certificado, const QString &versao,
                           const QString &documento, QString &pedido, QString &resposta, int &codigo,
                           QString &mensagem, QString &recibo, QString &tempoMedio)
{
    Q_UNUSED(versao); // the layout is 3.00
    pedido.clear();
    resposta.clear();
    recibo.clear();
    tempoMedio.clear();
    const QString assinado = Assinar(documento, QStringLiteral("infMDFe"), certificado, codigo, mensagem);
    if (codigo != nfecodigo::Assinado)
        return documento;
    QString erros;
    if ((codigo = ValidaMDFe(assinado, mensagem, erros)) != nfecodigo::Valido)
        return assinado;
    xmlnfe::Doc doc = xmlnfe::ler(assinado);
    xmlNode *mdfe = xmlnfe::achar(xmlDocGetRootElement(doc.get()), "MDFe");
    const QString chave = idDe(xmlnfe::achar(mdfe, "infMDFe")).mid(4);
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return assinado;
    const int ambiente = AmbienteNFe(xmlnfe::texto(mdfe, "tpAmb"));
    Chamada ch(autorizadorMDFe(ajustes_.tabelaEnderecos, ws, ambiente, "MDFeRecepcaoSinc"), ModeloMDFe, ambiente,
               "MDFeRecepcaoSinc", "mdfeRecepcao", c);
    ch.documento = "mdfe";
    // the synchronous reception takes the manifest compressed
    ch.mensagem = gzip(nfeinterno::Isolar(mdfe)).toBase64();
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
    if ((codigo = chamar(ch, pedido, resposta, mensagem)) != 0)
        return assinado;
    tempoMedio = QString::number(std::max<qint64>(1, (QDateTime::currentMSecsSinceEpoch() - inicio + 999) / 1000));
    const QString cStat = xmlnfe::texto(ch.retorno, "cStat");
    xmlNode *prot = xmlnfe::achar(ch.retorno, "protMDFe");
    if (!prot) {
        codigo = cStat.toInt();
        mensagem = codigoMensagem(cStat, xmlnfe::texto(ch.retorno, "xMotivo"));
        return assinado;
    }
    Resultado r{xmlnfe::texto(prot, "chMDFe"), xmlnfe::texto(prot, "cStat"), xmlnfe::texto(prot, "xMotivo"),
                xmlnfe::texto(prot, "nProt"), nfeinterno::Isolar(prot)};
    if (r.chave != chave) {
        codigo = nfecodigo::FalhaRespostaInvalida;
        mensagem = QStringLiteral("A resposta da SEFAZ trouxe o protocolo de outro MDF-e (%1).").arg(r.chave);
        return assinado;
    }
    recibo = novoRecibo();
    {
        QMutexLocker g(&travaResultados());
        resultados().insert(recibo, r);
    }
    codigo = 103;
    mensagem = codigoMensagem(QStringLiteral("103"), QStringLiteral("Lote recebido com sucesso"));
    return assinado;
}

QString NFeUtil::BuscaMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                           const QString &recibo, const QString &documentoAssinado, QString &pedido,
                           QString &resposta, int &codigo, QString &mensagem, QString &protocolo)
{
    Q_UNUSED(versao);
    pedido.clear();
    resposta.clear();
    xmlnfe::Doc doc = xmlnfe::ler(documentoAssinado);
    xmlNode *mdfe = doc ? xmlnfe::achar(xmlDocGetRootElement(doc.get()), "MDFe") : nullptr;
    xmlNode *inf = mdfe ? xmlnfe::achar(mdfe, "infMDFe") : nullptr;
    const QString chave = inf ? idDe(inf).mid(4) : QString();
    if (!chaveValida(chave) || !xmlnfe::achar(mdfe, "Signature")) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("O MDF-e assinado não foi informado: transmita o manifesto novamente.");
        return {};
    }
    std::optional<Resultado> guardado;
    {
        QMutexLocker g(&travaResultados());
        if (auto it = resultados().constFind(recibo.trimmed()); it != resultados().constEnd() && it->chave == chave)
            guardado = *it;
    }
    QByteArray prot;
    QString cStat, xMotivo, nProt;
    if (guardado) {
        cStat = guardado->cStat;
        xMotivo = guardado->xMotivo;
        nProt = guardado->nProt;
        prot = guardado->protocolo;
        resposta = QString::fromUtf8(prot);
    } else {
        const auto c = carregar(certificado, codigo, mensagem);
        if (!c)
            return {};
        Chamada ch(autorizadorMDFe(ajustes_.tabelaEnderecos, ws, ambiente, "MDFeConsulta"), ModeloMDFe, ambiente,
                   "MDFeConsulta", "mdfeConsultaMDF", c);
        ch.documento = "mdfe";
        ch.mensagem = QStringLiteral("<consSitMDFe xmlns=\"%1\" versao=\"3.00\"><tpAmb>%2</tpAmb><xServ>CONSULTAR</xServ>"
                                     "<chMDFe>%3</chMDFe></consSitMDFe>")
                          .arg(QLatin1String(NsMDFe))
                          .arg(ambiente == 1 ? 1 : 2)
                          .arg(chave)
                          .toUtf8();
        if ((codigo = chamar(ch, pedido, resposta, mensagem)) != 0)
            return {};
        xmlNode *p = xmlnfe::achar(ch.retorno, "protMDFe");
        if (!p) {
            cStat = xmlnfe::texto(ch.retorno, "cStat");
            codigo = cStat.toInt();
            mensagem = codigoMensagem(cStat, xmlnfe::texto(ch.retorno, "xMotivo"));
            return {};
        }
        cStat = xmlnfe::texto(p, "cStat");
        xMotivo = xmlnfe::texto(p, "xMotivo");
        nProt = xmlnfe::texto(p, "nProt");
        prot = nfeinterno::Isolar(p);
    }
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xMotivo);
    if (!nProt.isEmpty())
        protocolo = nProt;
    // the protocol must be of this very manifest (its digest)
    xmlnfe::Doc dp = xmlnfe::ler(prot);
    xmlNode *assinatura = xmlnfe::achar(mdfe, "Signature");
    const QString digest = assinatura ? xmlnfe::texto(assinatura, "DigestValue") : QString();
    const QString digProt = dp ? xmlnfe::texto(xmlDocGetRootElement(dp.get()), "digVal") : QString();
    if (!protocoloDoManifesto(codigo) || nProt.isEmpty())
        return {};
    if (digProt != digest) {
        codigo = nfecodigo::FalhaRespostaInvalida;
        mensagem = QStringLiteral("O protocolo da SEFAZ não é deste MDF-e assinado (o resumo difere).");
        return {};
    }
    return juntar(mdfe, prot);
}

int NFeUtil::eventoMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                        const QString &dataHora, const QString &tipo, const QString &detalhe,
                        const QString &esquemaDetalhe, QString &pedido, QString &resposta, QString &mensagem,
                        QString &protocoloEvento, QString &dataHoraRegistro, QString &procEvento)
{
    pedido.clear();
    resposta.clear();
    procEvento.clear();
    const QString ch = chave.trimmed();
    if (!chaveValida(ch)) {
        mensagem = QStringLiteral("Chave de acesso inválida: deve ter 44 dígitos.");
        return nfecodigo::FalhaPedidoInvalido;
    }
    const QString dh = nfeinterno::DataHoraEvento(dataHora, enderecosnfe::siglaUf(ch.left(2)));
    if (dh.isEmpty()) {
        mensagem = QStringLiteral("Data e hora do evento inválida: \"%1\".").arg(dataHora);
        return nfecodigo::FalhaPedidoInvalido;
    }
    int codigo = 0;
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return codigo;
    // the first event of each type: sequence 1
    const QString id = QStringLiteral("ID") + tipo + ch + QStringLiteral("01");
    const QString evento =
        QStringLiteral("<eventoMDFe xmlns=\"%1\" versao=\"3.00\"><infEvento Id=\"%2\"><cOrgao>%3</cOrgao>"
                       "<tpAmb>%4</tpAmb><CNPJ>%5</CNPJ><chMDFe>%6</chMDFe><dhEvento>%7</dhEvento>"
                       "<tpEvento>%8</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\">%9"
                       "</detEvento></infEvento></eventoMDFe>")
            .arg(QLatin1String(NsMDFe), id, ch.left(2), QString::number(ambiente == 1 ? 1 : 2), ch.mid(6, 14), ch, dh,
                 tipo, detalhe);
    const QString assinado = assinarPedido(evento, "infEvento", *c, codigo, mensagem);
    if (codigo != 0)
        return codigo;
    // the event and its detail, each against its schema, before it goes
    xmlnfe::Doc doc = xmlnfe::ler(assinado);
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    QStringList erros = errosDe(raiz, "mdfe-3.00a/eventoMDFe_v3.00.xsd");
    if (xmlNode *det = xmlnfe::achar(raiz, "detEvento"))
        for (xmlNode *n = det->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE)
                erros += errosDe(n, esquemaDetalhe.toLatin1().constData());
    if (!erros.isEmpty()) {
        mensagem = QStringLiteral("O evento não está de acordo com o leiaute 3.00:\n%1").arg(erros.join(QLatin1Char('\n')));
        return nfecodigo::Invalido;
    }
    Chamada cham(autorizadorMDFe(ajustes_.tabelaEnderecos, ws, ambiente, "MDFeRecepcaoEvento"), ModeloMDFe, ambiente,
                 "MDFeRecepcaoEvento", "mdfeRecepcaoEvento", c);
    cham.documento = "mdfe";
    cham.mensagem = assinado.toUtf8();
    if ((codigo = chamar(cham, pedido, resposta, mensagem)) != 0)
        return codigo;
    xmlNode *inf = xmlnfe::achar(cham.retorno, "infEvento");
    const QString cStat = xmlnfe::texto(inf ? inf : cham.retorno, "cStat");
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xmlnfe::texto(inf ? inf : cham.retorno, "xMotivo"));
    if (codigo != 135 && codigo != 136)
        return codigo;
    protocoloEvento = xmlnfe::texto(inf, "nProt");
    dataHoraRegistro = xmlnfe::texto(inf, "dhRegEvento");
    procEvento = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoMDFe xmlns=\"%1\" versao=\"3.00\">")
                     .arg(QLatin1String(NsMDFe))
                 + QString::fromUtf8(nfeinterno::Isolar(raiz) + nfeinterno::Isolar(cham.retorno))
                 + QStringLiteral("</procEventoMDFe>");
    return codigo;
}

int NFeUtil::CancelaMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                         const QString &protocolo, const QString &justificativa, const QString &dataHoraEvento,
                         QString &pedido, QString &resposta, QString &mensagem, QString &protocoloEvento,
                         QString &dataHoraRegistro, QString &procEvento)
{
    const QString detalhe =
        QStringLiteral("<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>%1</nProt><xJust>%2</xJust></evCancMDFe>")
            .arg(xmlnfe::escapar(protocolo.trimmed()), xmlnfe::escapar(justificativa.simplified()));
    return eventoMDFe(ws, ambiente, certificado, chave, dataHoraEvento, QStringLiteral("110111"), detalhe,
                      QStringLiteral("mdfe-3.00a/evCancMDFe_v3.00.xsd"), pedido, resposta, mensagem, protocoloEvento,
                      dataHoraRegistro, procEvento);
}

int NFeUtil::EncerraMDFe(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                         const QString &protocolo, const QString &dataHoraEvento, const QString &cUF,
                         const QString &cMun, const QString &dataEncerramento, QString &pedido, QString &resposta,
                         QString &mensagem, QString &protocoloEvento, QString &dataHoraRegistro, QString &procEvento)
{
    const QString detalhe = QStringLiteral("<evEncMDFe><descEvento>Encerramento</descEvento><nProt>%1</nProt>"
                                           "<dtEnc>%2</dtEnc><cUF>%3</cUF><cMun>%4</cMun></evEncMDFe>")
                                .arg(xmlnfe::escapar(protocolo.trimmed()), xmlnfe::escapar(dataEncerramento.trimmed()),
                                     xmlnfe::escapar(cUF.trimmed()), xmlnfe::escapar(cMun.trimmed()));
    return eventoMDFe(ws, ambiente, certificado, chave, dataHoraEvento, QStringLiteral("110112"), detalhe,
                      QStringLiteral("mdfe-3.00a/evEncMDFe_v3.00.xsd"), pedido, resposta, mensagem, protocoloEvento,
                      dataHoraRegistro, procEvento);
}

#include "nfe_period.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "edocs/component/nfe_util.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

QString texto(const Query &q, const char *coluna, int linha = 0)
{
    const QVariant v = q.value(QString::fromLatin1(coluna), linha);
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v);
}

int inteiro(const Query &q, const char *coluna, int linha = 0)
{
    const QVariant v = q.value(QString::fromLatin1(coluna), linha);
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

// the DANFE layout flags, in their order
const QStringList FlagsDANFE{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), QString(), QStringLiteral("T")};

bool gravarArquivo(const QString &caminho, const QString &conteudo, QString &erro)
{
    QSaveFile f(caminho);
    const QByteArray dados = conteudo.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho), f.errorString());
        return false;
    }
    return true;
}

QString canonica(const QString &pasta)
{
    const QFileInfo i(pasta);
    const QString c = i.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? i.absoluteFilePath() : c);
}

} // namespace

QString PastaExportacaoNFe()
{
    const QString ajuste = Deployment::current().value(QStringLiteral("NFE/PASTA_EXPORTACAO")).trimmed();
    return Deployment::current().mapTypedPath(ajuste.isEmpty() ? QStringLiteral("c:\\NFe") : ajuste);
}

QString PastaExportacaoPermitida(const QString &digitada)
{
    if (digitada.trimmed().isEmpty())
        return {};
    const QString raiz = canonica(PastaExportacaoNFe());
    const QString pasta = QDir::cleanPath(QFileInfo(Deployment::current().mapTypedPath(digitada.trimmed())).absoluteFilePath());
    // the folder as it will be once made: its existing part resolved
    QString existente = pasta, resto;
    while (!QFileInfo::exists(existente) && existente != QFileInfo(existente).path()) {
        resto = QFileInfo(existente).fileName() + (resto.isEmpty() ? QString() : QStringLiteral("/") + resto);
        existente = QFileInfo(existente).path();
    }
    const QString real = QDir::cleanPath(canonica(existente) + (resto.isEmpty() ? QString() : QStringLiteral("/") + resto));
    if (real == raiz || real.startsWith(raiz + QLatin1Char('/')))
        return real;
    return {};
}

QString NomeArquivoExportacaoNFe(const QString &prefixo, int nf, const QString &chave, const QString &extensao)
{
    const QString digitos = QString(chave).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(44);
    return prefixo + QStringLiteral("%1").arg(nf, 7, 10, QLatin1Char('0'))
           + (digitos.isEmpty() ? QString() : QStringLiteral("-") + digitos) + extensao;
}

ResultadoExportacaoNFe ExportarNFePeriodo(Connection &c, NFeUtil &util, int empresa, const QDate &inicio,
                                          const QDate &fim, const QString &pasta,
                                          const std::function<void(const QString &)> &andamento)
{
    ResultadoExportacaoNFe r;
    if (!QDir().mkpath(pasta)) {
        r.erro = QStringLiteral("Não foi possível criar a pasta %1 !!!").arg(QDir::toNativeSeparators(pasta));
        return r;
    }
    auto escrever = [&](const QString &nome, const QString &conteudo) {
        const QString caminho = QDir(pasta).filePath(nome);
        if (andamento)
            andamento(caminho);
        if (!gravarArquivo(caminho, conteudo, r.erro))
            return false;
        r.arquivos << caminho;
        return true;
    };
    auto danfe = [&](const QString &documento, const QString &nome) {
        const QString caminho = QDir(pasta).filePath(nome);
        if (andamento)
            andamento(caminho);
        QString mensagem;
        const int codigo = util.GeraPDFDANFE(documento, QString(), FlagsDANFE, caminho, mensagem);
        if (codigo == nfecodigo::DanfeGerado && QFileInfo::exists(caminho))
            r.arquivos << caminho;
        else
            r.falhas << QStringLiteral("Falha na geração do PDF.. %1: %2").arg(nome, mensagem);
    };

    Query e(&c);
    e.setSQL(QStringLiteral("SELECT N.NF, N.CHAVE, N.XML FROM NF_ENTRADA N WHERE N.EMPRESA = :EMPRESA AND "
                            "N.PROPRIA = 'S' AND N.ENTRADA BETWEEN :INICIO AND :FIM ORDER BY N.NF, N.NUMERO"));
    AbrirConsultaSQL(e, {empresa, inicio, fim});
    for (int i = 0; i < e.RecordCount(); ++i) {
        const QString xml = texto(e, "XML", i);
        if (xml.trimmed().isEmpty())
            continue;
        if (!escrever(NomeArquivoExportacaoNFe(QStringLiteral("NFePropria"), inteiro(e, "NF", i), texto(e, "CHAVE", i),
                                               QStringLiteral(".xml")),
                      xml))
            return r;
    }

    Query s(&c);
    s.setSQL(QStringLiteral("SELECT N.NF, N.NFESTATUS, M.MODELO AS MODELO_TEXTO, N.CHAVE, N.XML, N.XMLCANC, N.XMLINUT "
                            "FROM NF_SAIDA N LEFT JOIN MODELO M ON M.CODIGO = N.MODELO WHERE N.EMPRESA = :EMPRESA AND "
                            "N.NFESTATUS IN (100, 101, 102) AND N.EMISSAO BETWEEN :INICIO AND :FIM "
                            "ORDER BY M.MODELO, N.NF, N.NUMERO"));
    AbrirConsultaSQL(s, {empresa, inicio, fim});
    for (int i = 0; i < s.RecordCount(); ++i) {
        const int status = inteiro(s, "NFESTATUS", i), nf = inteiro(s, "NF", i);
        const QString modelo = texto(s, "MODELO_TEXTO", i).trimmed(), chave = texto(s, "CHAVE", i);
        const QString xml = texto(s, "XML", i);
        if (xml.trimmed().isEmpty() && status != 102)
            continue;
        QString prefixoXml, prefixoPdf, conteudo;
        switch (status) {
        case 100:
            prefixoXml = prefixoPdf = QStringLiteral("NFe");
            conteudo = xml;
            break;
        case 101:
            prefixoXml = QStringLiteral("CanceladaNFE");
            prefixoPdf = QStringLiteral("CanceladaNFe");
            conteudo = texto(s, "XMLCANC", i);
            break;
        default: // 102: the voiding's own document (older rows kept it in XML)
            prefixoXml = prefixoPdf = QStringLiteral("InutilizadaNFe");
            conteudo = texto(s, "XMLINUT", i);
            if (conteudo.trimmed().isEmpty())
                conteudo = xml;
            break;
        }
        if (conteudo.trimmed().isEmpty())
            continue;
        const bool nfce = modelo == QLatin1String("65");
        if (!escrever(NomeArquivoExportacaoNFe(nfce ? QStringLiteral("NFCe") : prefixoXml, nf, chave, QStringLiteral(".xml")),
                      conteudo))
            return r;
        if (modelo == QLatin1String("55")) {
            // the DANFE of a cancelled NF-e is that of its authorised document
            danfe(status == 102 ? conteudo : xml, NomeArquivoExportacaoNFe(prefixoPdf, nf, chave, QStringLiteral(".pdf")));
        }
    }
    return r;
}

QList<NFePendente> ListarNFePendentes(Connection &c, int empresa)
{
    QList<NFePendente> r;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT N.NUMERO, N.NF, N.CHAVE, N.EMISSAO, N.PEDIDO, N.CLIENTE, C.RAZAO, N.TOTAL_PRODUTO "
                            "FROM NF_SAIDA N JOIN CLIENTE C ON C.EMPRESA = N.EMPRESA AND C.CLIENTE = N.CLIENTE "
                            "WHERE N.EMPRESA = :EMPRESA AND COALESCE(N.NFESTATUS, 0) NOT IN (100, 101, 102) AND "
                            "N.EMISSAO > :DESDE AND N.MODELO = 36 AND COALESCE(N.CANCELADA, 'N') <> 'S' ORDER BY N.NF"));
    AbrirConsultaSQL(q, {empresa, QDate(2013, 3, 8)});
    for (int i = 0; i < q.RecordCount(); ++i) {
        NFePendente p;
        p.numero = inteiro(q, "NUMERO", i);
        p.nf = inteiro(q, "NF", i);
        p.chave = texto(q, "CHAVE", i).trimmed();
        p.emissao = q.value(QStringLiteral("EMISSAO"), i).toDate();
        p.pedido = inteiro(q, "PEDIDO", i);
        p.cliente = inteiro(q, "CLIENTE", i);
        p.razao = texto(q, "RAZAO", i).trimmed();
        const QVariant t = q.value(QStringLiteral("TOTAL_PRODUTO"), i);
        p.totalProduto = dbvalue::isNull(t) ? 0 : dbvalue::toDouble(t);
        r << p;
    }
    return r;
}

QString UltimoNSUDFe(Connection &c, int empresa, int ambiente)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT ULTIMO_NSU FROM NFE_DFE_NSU WHERE EMPRESA = :EMPRESA AND AMBIENTE = :AMBIENTE"));
    if (!AbrirConsultaSQL(q, {empresa, ambiente}))
        return QStringLiteral("0");
    const QString n = texto(q, "ULTIMO_NSU").trimmed();
    return n.isEmpty() ? QStringLiteral("0") : n;
}

QString DocumentoDFe::chave() const
{
    static const QRegularExpression ch(QStringLiteral("<chNFe>(\\d{44})</chNFe>"));
    static const QRegularExpression id(QStringLiteral("Id=\"NFe(\\d{44})\""));
    QRegularExpressionMatch m = ch.match(xml);
    if (!m.hasMatch())
        m = id.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

QList<DocumentoDFe> LerListaDFe(const QString &lista)
{
    QList<DocumentoDFe> r;
    for (const QString &linha : lista.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linha.size() < 53)
            continue;
        DocumentoDFe d;
        d.nsu = linha.left(15).trimmed();
        d.esquema = linha.mid(16, 35).trimmed();
        d.xml = linha.mid(52);
        if (d.xml.endsWith(QLatin1Char('\r')))
            d.xml.chop(1);
        r << d;
    }
    return r;
}

int GravarLoteDFe(Connection &c, int empresa, int ambiente, const QList<DocumentoDFe> &documentos,
                  const QString &ultimoNSU, const QString &maiorNSU)
{
    auto nsu15 = [](const QString &n) { return n.trimmed().rightJustified(15, QLatin1Char('0')).right(15); };
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        int novos = 0;
        for (const DocumentoDFe &d : documentos) {
            Query q(&c);
            q.setSQL(QStringLiteral("INSERT INTO NFE_DFE (EMPRESA, AMBIENTE, NSU, ESQUEMA, CHAVE, XML, RECEBIDO) "
                                    "SELECT CAST(:EMPRESA AS INTEGER), CAST(:AMBIENTE AS SMALLINT), CAST(:NSU AS CHAR(15)), "
                                    "CAST(:ESQUEMA AS VARCHAR(35)), CAST(:CHAVE AS VARCHAR(44)), CAST(:XML AS BLOB SUB_TYPE "
                                    "TEXT), CURRENT_TIMESTAMP FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM NFE_DFE "
                                    "WHERE EMPRESA = :EMPRESA2 AND AMBIENTE = :AMBIENTE2 AND NSU = :NSU2)"));
            q.setParam(QStringLiteral("EMPRESA"), empresa);
            q.setParam(QStringLiteral("AMBIENTE"), ambiente);
            q.setParam(QStringLiteral("NSU"), nsu15(d.nsu));
            q.setParam(QStringLiteral("ESQUEMA"), d.esquema.left(35));
            const QString ch = d.chave();
            q.setParam(QStringLiteral("CHAVE"), ch.isEmpty() ? QVariant() : QVariant(ch));
            q.setParam(QStringLiteral("XML"), d.xml);
            q.setParam(QStringLiteral("EMPRESA2"), empresa);
            q.setParam(QStringLiteral("AMBIENTE2"), ambiente);
            q.setParam(QStringLiteral("NSU2"), nsu15(d.nsu));
            novos += ExecutarAguardando(q) > 0 ? 1 : 0;
        }
        // the NSU only moves on
        Query n(&c);
        n.setSQL(QStringLiteral("UPDATE OR INSERT INTO NFE_DFE_NSU (EMPRESA, AMBIENTE, ULTIMO_NSU, MAIOR_NSU, CONSULTA) "
                                "VALUES (:EMPRESA, :AMBIENTE, :ULTIMO, :MAIOR, CURRENT_TIMESTAMP) MATCHING (EMPRESA, AMBIENTE)"));
        const QString antes = [&] {
            Query a(&c);
            a.setSQL(QStringLiteral("SELECT ULTIMO_NSU FROM NFE_DFE_NSU WHERE EMPRESA = :EMPRESA AND AMBIENTE = :AMBIENTE"));
            return AbrirConsultaSQL(a, {empresa, ambiente}) ? texto(a, "ULTIMO_NSU").trimmed() : QString();
        }();
        const QString ultimo = nsu15(ultimoNSU.isEmpty() ? QStringLiteral("0") : ultimoNSU);
        n.setParam(QStringLiteral("EMPRESA"), empresa);
        n.setParam(QStringLiteral("AMBIENTE"), ambiente);
        n.setParam(QStringLiteral("ULTIMO"), !antes.isEmpty() && nsu15(antes) > ultimo ? nsu15(antes) : ultimo);
        n.setParam(QStringLiteral("MAIOR"), maiorNSU.isEmpty() ? QVariant() : QVariant(nsu15(maiorNSU)));
        ExecutarAguardando(n);
        tx.commit();
        return novos;
    });
}

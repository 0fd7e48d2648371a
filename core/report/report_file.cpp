#include "report_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString Formato = QStringLiteral("ERP-RELATORIO-TEXTO");

template <typename E>
int toInt(E e)
{
    return int(e);
}

QJsonObject settingsToJson(const ReportSettings &s)
{
    QJsonObject o;
    o[QStringLiteral("TamanhoQteLinhas")] = s.TamanhoQteLinhas;
    o[QStringLiteral("TamanhoQteColunas")] = s.TamanhoQteColunas;
    o[QStringLiteral("TamanhoQteLPP")] = toInt(s.TamanhoQteLPP);
    o[QStringLiteral("FonteTamanhoPadrao")] = toInt(s.FonteTamanhoPadrao);
    o[QStringLiteral("FonteEstiloPadrao")] = s.FonteEstiloPadrao;
    o[QStringLiteral("Orientacao")] = toInt(s.Orientacao);
    o[QStringLiteral("Impressora")] = toInt(s.Impressora);
    o[QStringLiteral("PortaComunicacao")] = s.PortaComunicacao;
    o[QStringLiteral("UsaGerenciadorImpr")] = s.UsaGerenciadorImpr;
    o[QStringLiteral("Acentuacao")] = toInt(s.Acentuacao);
    o[QStringLiteral("Margens")] = QJsonArray{s.Margens.Left, s.Margens.Right, s.Margens.Top, s.Margens.Bottom};
    o[QStringLiteral("NumerodeCopias")] = s.NumerodeCopias;
    o[QStringLiteral("TitulodoRelatorio")] = s.TitulodoRelatorio;
    o[QStringLiteral("PreviewZoom")] = s.OpcoesPreview.PreviewZoom;
    o[QStringLiteral("CaptionPreview")] = s.OpcoesPreview.CaptionPreview;
    return o;
}

int enumIn(const QJsonObject &o, const char *key, int def, int max)
{
    const int v = o.value(QLatin1String(key)).toInt(def);
    return (v < 0 || v > max) ? def : v;
}

ReportSettings settingsFromJson(const QJsonObject &o)
{
    ReportSettings s;
    s.TamanhoQteLinhas = std::clamp(o.value(QStringLiteral("TamanhoQteLinhas")).toInt(66), 1, 999);
    s.TamanhoQteColunas = std::clamp(o.value(QStringLiteral("TamanhoQteColunas")).toInt(96), 1, 999);
    s.TamanhoQteLPP = TipoLPP(enumIn(o, "TamanhoQteLPP", 0, 1));
    s.FonteTamanhoPadrao = TipoFonteTamanho(enumIn(o, "FonteTamanhoPadrao", 1, 3));
    s.FonteEstiloPadrao = o.value(QStringLiteral("FonteEstiloPadrao")).toInt(0) & 0xff;
    s.Orientacao = TipoOrientacao(enumIn(o, "Orientacao", 0, 1));
    s.Impressora = TipoImpressora(enumIn(o, "Impressora", 0, 1));
    s.PortaComunicacao = o.value(QStringLiteral("PortaComunicacao")).toString(s.PortaComunicacao);
    s.UsaGerenciadorImpr = o.value(QStringLiteral("UsaGerenciadorImpr")).toBool(true);
    s.Acentuacao = TipoAcentuacao(enumIn(o, "Acentuacao", 0, 1));
    const QJsonArray m = o.value(QStringLiteral("Margens")).toArray();
    if (m.size() == 4)
        s.Margens = {m[0].toInt(10), m[1].toInt(10), m[2].toInt(10), m[3].toInt(10)};
    s.NumerodeCopias = std::max(1, o.value(QStringLiteral("NumerodeCopias")).toInt(1));
    s.TitulodoRelatorio = o.value(QStringLiteral("TitulodoRelatorio")).toString(s.TitulodoRelatorio);
    s.OpcoesPreview.Preview = true;
    s.OpcoesPreview.PreviewZoom = std::clamp(o.value(QStringLiteral("PreviewZoom")).toInt(100), 10, 800);
    s.OpcoesPreview.CaptionPreview =
        o.value(QStringLiteral("CaptionPreview")).toString(s.OpcoesPreview.CaptionPreview);
    return s;
}

[[noreturn]] void invalid()
{
    throw TextReportError(QStringLiteral("O arquivo não é um relatório salvo por este sistema ou está danificado."));
}

} // namespace

QByteArray ReportFile::serializar(const ReportDocument &doc)
{
    QJsonArray pages;
    for (const ReportPage &page : doc.pages) {
        QJsonArray runs;
        for (int l = 1; l <= page.lineCount(); ++l) {
            const ReportLine &line = page.line(l);
            int i = 0;
            while (i < int(line.size())) {
                if (line[i].vazia()) {
                    ++i;
                    continue;
                }
                const ReportCell &first = line[i];
                int j = i + 1;
                while (j < int(line.size()) && !line[j].vazia() && !line[j].inicio && line[j].estilo == first.estilo
                       && line[j].cor == first.cor)
                    ++j;
                QString t;
                for (int k = i; k < j; ++k)
                    t += QChar(line[k].ch);
                QJsonObject r{{QStringLiteral("l"), l}, {QStringLiteral("c"), i + 1}, {QStringLiteral("t"), t},
                              {QStringLiteral("e"), int(first.estilo)}};
                if (first.cor)
                    r[QStringLiteral("k")] = QColor::fromRgb(first.cor).name();
                if (!first.inicio)
                    r[QStringLiteral("i")] = false;
                runs.append(r);
                i = j;
            }
        }
        pages.append(runs);
    }
    QJsonObject root{{QStringLiteral("formato"), Formato},
                     {QStringLiteral("versao"), 1},
                     {QStringLiteral("configuracao"), settingsToJson(doc.settings)},
                     {QStringLiteral("paginas"), pages}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

ReportDocument ReportFile::desserializar(const QByteArray &dados)
{
    QJsonParseError err;
    const QJsonDocument j = QJsonDocument::fromJson(dados, &err);
    if (err.error != QJsonParseError::NoError || !j.isObject())
        invalid();
    const QJsonObject root = j.object();
    if (root.value(QStringLiteral("formato")).toString() != Formato
        || root.value(QStringLiteral("versao")).toInt() != 1)
        invalid();
    ReportDocument doc;
    doc.settings = settingsFromJson(root.value(QStringLiteral("configuracao")).toObject());
    const QJsonValue pv = root.value(QStringLiteral("paginas"));
    if (!pv.isArray())
        invalid();
    for (const QJsonValue &pageValue : pv.toArray()) {
        if (!pageValue.isArray())
            invalid();
        ReportPage page;
        for (const QJsonValue &rv : pageValue.toArray()) {
            const QJsonObject r = rv.toObject();
            const int l = r.value(QStringLiteral("l")).toInt();
            const int c = r.value(QStringLiteral("c")).toInt();
            const QString t = r.value(QStringLiteral("t")).toString();
            if (l < 1 || l > 999 || c < 1 || c > 2000 || t.size() > 2000)
                invalid();
            QRgb cor = 0;
            if (r.contains(QStringLiteral("k"))) {
                const QColor k(r.value(QStringLiteral("k")).toString());
                if (!k.isValid())
                    invalid();
                cor = k.rgb() | 0xff000000u;
            }
            page.write(l, c, t, r.value(QStringLiteral("e")).toInt() & 0xff, cor);
            if (!r.value(QStringLiteral("i")).toBool(true))
                page.clearStart(l, c);
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

void ReportFile::salvar(const ReportDocument &doc, const QString &caminho)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(serializar(doc)) < 0 || !f.commit())
        throw TextReportError(QStringLiteral("Não foi possível gravar o relatório em \"%1\": %2")
                                  .arg(caminho, f.errorString()));
}

ReportDocument ReportFile::carregar(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw TextReportError(
            QStringLiteral("Não foi possível abrir o relatório \"%1\": %2").arg(caminho, f.errorString()));
    if (f.size() > 512 * 1024 * 1024)
        invalid();
    return desserializar(f.readAll());
}

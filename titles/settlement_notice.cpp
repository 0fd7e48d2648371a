/*
 * Builds the page that tells the other party a bill was settled, and stores it on disk.
 * HtmlAvisoBaixa turns the data it is given into one HTML string, with a table for the parties and
 * a second one for the bill, and touches neither database nor file. CaminhoAviso answers where the
 * notice lives and GravarAviso writes a text there, so a caller builds the text first and then
 * passes it on with the path. Failures to write come out as exceptions whose message shows the
 * path.
 */
#include "settlement_notice.h"

#include "settlement_format.h"

#include "core/config/deployment.h"
#include "core/encoding/win1252.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <stdexcept>

namespace
{

QString html(const QString &s) { return s.toHtmlEscaped(); }

} // namespace

QString HtmlAvisoBaixa(const DadosAviso &d, const QString &empresaFantasia, const QDateTime &agora,
                       const TextosAviso &textos)
{
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<body>") << QStringLiteral("   <h3>") + textos.titulo + QStringLiteral("</h3>")
      << QStringLiteral("<table>") << QStringLiteral("   <th></th>");
    const QString celula = QStringLiteral("</td><td bgcolor=\"00CCCC\">");
    const QString fim = QStringLiteral("</td></tr>");
    l << QStringLiteral("   <tr><td bgcolor=\"00CCCC\">Data      ") + celula + TextoData(agora.date()) + QStringLiteral(" - ") +
             agora.time().toString(QStringLiteral("hh:mm:ss")) + fim;
    auto linha = [&](const char *rotulo, const QString &valor) {
        l << QStringLiteral("   <tr><td bgcolor=\"00CC99\">") + QString::fromUtf8(rotulo) + celula + valor + fim;
    };
    // The width of 60 applies to the raw name and the escape comes after it, so an ampersand, five
    // characters once escaped, still counts as one of the 60.
    linha("Empresa   ", html(PadL(empresaFantasia, 60, QLatin1Char(' '), PadDireita)));
    linha("Cliente   ", html(PadL(d.fantasia, 60, QLatin1Char(' '), PadDireita)));
    linha("Endereço  ", html(d.endereco));
    linha("Cidade    ", html(d.cidade) + QStringLiteral(" - ") + html(d.uf));
    l << QStringLiteral("</table>") << QStringLiteral("<table>");

    // The bill number and the two amounts stay blank when existe is false, rather than showing a
    // zero that reads like a real value. The row with a null label takes its label from
    // textos.ultimo.
    const struct {
        const char *rotulo, *cor;
        QString valor;
    } linhas[] = {
        {"Fatura", "#66CC99", d.existe ? QString::number(d.fatura) : QString()},
        {"Documento", "#0000FF", html(d.documento)},
        {"Espécie               ", "#F0F0F0", html(d.especie)},
        {"Emissão    ", "#C0C0C0", TextoData(d.emissao)},
        {"Parcela  ", "#FFFF00", html(d.parcela)},
        {"Valor   ", "00CCCC", d.existe ? TextoDinheiro(d.valor) : QString()},
        {"Vencimento", "#F0F0F0", TextoData(d.vencimento)},
        {"Data Baixa   ", "#C0C0C0", TextoData(d.dataRecebimento)},
        {nullptr, "00CCCC", d.existe ? TextoDinheiro(d.valorRecebido) : QString()},
    };
    int n = 0;
    for (const auto &r : linhas) {
        l << (n++ < 2 ? QStringLiteral("  <tr>") : QStringLiteral(" <tr>"));
        l << QStringLiteral("    <td bgcolor=\"#F0F0F0\">") + (r.rotulo ? QString::fromUtf8(r.rotulo) : textos.ultimo) + QStringLiteral("</td>");
        l << QStringLiteral("    <td bgcolor=\"") + QString::fromLatin1(r.cor) + QStringLiteral("\">") + r.valor +
                 QStringLiteral("</td>");
        l << QStringLiteral(" </tr>");
    }
    l << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString CaminhoAviso() { return Deployment::current().mapDriveC(QStringLiteral("c:\\html\\aviso.html")); }

void GravarAviso(const QString &caminho, const QString &texto)
{
    // Checked apart from the open below so that a missing folder gets its own message, naming the
    // folder and not the file.
    if (!QFileInfo(QFileInfo(caminho).absolutePath()).isDir())
        throw std::runtime_error(
            QStringLiteral("Pasta não encontrada: %1").arg(QDir::toNativeSeparators(QFileInfo(caminho).absolutePath()))
                .toStdString());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the previous notice as it was. The commit therefore belongs to the success test.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(win1252::encode(texto)) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                     .arg(QDir::toNativeSeparators(caminho), f.errorString())
                                     .toStdString());
}

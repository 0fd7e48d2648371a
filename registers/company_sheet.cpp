#include "company_sheet.h"

#include "core/data/clientdataset.h"
#include "core/report/text_report.h"

#include <QDate>

namespace {

// FindField answers null for an unknown column, so a dataset without it prints a blank instead of
// failing.
QString texto(ClientDataSet &e, const char *campo)
{
    const Field *f = e.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// A missing column, a null and an unreadable date all end as an invalid QDate and print as
// nothing.
QString data(ClientDataSet &e, const char *campo)
{
    const Field *f = e.FindField(QString::fromLatin1(campo));
    const QDate d = f ? f->Value().toDate() : QDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

void ImprimirFichaEmpresa(TextReport &RELATORIO, ClientDataSet &empresa, const QDate &hoje)
{
    RELATORIO.TamanhoQteLinhas = 66;
    RELATORIO.TamanhoQteColunas = 96;
    RELATORIO.OpcoesPreview.Preview = true;
    RELATORIO.OpcoesPreview.PreviewZoom = 159;
    RELATORIO.TitulodoRelatorio = QStringLiteral("FICHA CADASTRAL");
    // Drops a handler the caller's report may still carry, as the heading is written by hand
    // below.
    RELATORIO.OnNewPage = nullptr;
    RELATORIO.Abrir();

    // As wide as TamanhoQteColunas; the two must change together.
    const QString regua(96, QLatin1Char('-'));
    RELATORIO.Imp(1, 1, regua);
    RELATORIO.ImpF(2, 1, QStringLiteral("FICHA CADASTRAL"), Estilo::Negrito);
    RELATORIO.Imp(2, 77, QStringLiteral("EMISSÃO:") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
    RELATORIO.Imp(3, 1, regua);

    int linha = 4;
    // The caption is printed and the line counted even when the value is empty, so every field
    // keeps its place. The captions are 13 characters long, which puts the values at column 14.
    auto imp = [&](const QString &rotulo, const QString &valor, int estilo = Estilo::Normal) {
        RELATORIO.Imp(linha, 1, rotulo);
        if (!valor.isEmpty())
            RELATORIO.ImpF(linha, 1 + int(rotulo.size()), valor, estilo);
        ++linha;
    };
    imp(QStringLiteral("EMPRESA....: "), texto(empresa, "EMPRESA"));
    imp(QStringLiteral("CADASTRO...: "), data(empresa, "CADASTRO"));
    imp(QStringLiteral("NOME/RAZAO.: "), texto(empresa, "RAZAO"), Estilo::Negrito);
    imp(QStringLiteral("FANTASIA...: "), texto(empresa, "FANTASIA"));
    imp(QStringLiteral("ENDERECO...: "), texto(empresa, "ENDERECO") + QStringLiteral("/") + texto(empresa, "NUMERO"));
    imp(QStringLiteral("BAIRRO.....: "), texto(empresa, "BAIRRO"));
    imp(QStringLiteral("CIDADE.....: "), texto(empresa, "NOME_CIDADE") + QStringLiteral("-") + texto(empresa, "UF"));
    RELATORIO.Imp(linha - 1, 50, QStringLiteral("CEP.: ") + texto(empresa, "CEP"));
    imp(QStringLiteral("TELEFONE...: "),
        QStringLiteral("(") + texto(empresa, "DDD_FONE") + QStringLiteral(")") + texto(empresa, "FONE"));
    imp(QStringLiteral("FAX........: "), texto(empresa, "FAX"));
    imp(QStringLiteral("CNPJ.......: "), texto(empresa, "CNPJ"));
    imp(QStringLiteral("I.E........: "), texto(empresa, "INSCRICAO"));
    imp(QStringLiteral("SUFRAMA....: "), texto(empresa, "SUFRAMA"));
    imp(QStringLiteral("CONTATO....: "), texto(empresa, "CONTATO"));
    imp(QStringLiteral("E-MAIL.....: "), texto(empresa, "EMAIL"));
    RELATORIO.Fechar();
}

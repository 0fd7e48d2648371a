#include "separation_list.h"

#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/condensed_line.h"
#include "core/report/text_report.h"

#include <QColor>
#include <QDateTime>

using namespace sql_nomeado;

std::vector<LinhaSeparacao> LerLinhasSeparacao(Connection &c, const FonteSeparacao &f, int empresa, int documento)
{
    const QString tabela = QString::fromLatin1(f.tabela), doc = QString::fromLatin1(f.documento),
                  qtd = QString::fromLatin1(f.quantidade), valor = QString::fromLatin1(f.valor);
    // the factor is the product's own: one product on several items keeps it
    // once (a sum over the items would divide its volumes by their count)
    auto q = abrir(c,
                   QStringLiteral("SELECT P.SETOR, S.DESCRICAO AS NOME_SETOR, I.PRODUTO, P.DESCRICAO, M.DESCRICAO AS MEDIDA, "
                                  "MAX(COALESCE(P.CONVERTER_FATOR, 0)) AS FATOR, SUM(I.%2) AS QUANTIDADE, "
                                  "SUM((I.%3 - COALESCE(I.DESCONTO, 0)) * I.%2) AS VALOR, "
                                  "SUM(COALESCE(P.PESO_BRUTO, 0) * I.%2) AS PESO_BRUTO, "
                                  "SUM(COALESCE(P.PESO_LIQUIDO, 0) * I.%2) AS PESO_LIQUIDO "
                                  "FROM %1 I JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN SETOR S ON S.SETOR = P.SETOR LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.%4 = :DOCUMENTO "
                                  "GROUP BY P.SETOR, S.DESCRICAO, I.PRODUTO, P.DESCRICAO, M.DESCRICAO "
                                  "ORDER BY 2, 4")
                       .arg(tabela, qtd, valor, doc),
                   {{"EMPRESA", empresa}, {"DOCUMENTO", documento}});
    return LinhasDaLeitura<LinhaSeparacao>(*q, {{"SETOR", &LinhaSeparacao::setor},
                                                {"NOME_SETOR", &LinhaSeparacao::nomeSetor},
                                                {"PRODUTO", &LinhaSeparacao::produto},
                                                {"DESCRICAO", &LinhaSeparacao::descricao},
                                                {"MEDIDA", &LinhaSeparacao::medida},
                                                {"FATOR", &LinhaSeparacao::fator},
                                                {"QUANTIDADE", &LinhaSeparacao::quantidade},
                                                {"VALOR", &LinhaSeparacao::valor},
                                                {"PESO_BRUTO", &LinhaSeparacao::pesoBruto},
                                                {"PESO_LIQUIDO", &LinhaSeparacao::pesoLiquido}});
}

SomasSeparacao SomarSeparacao(const std::vector<LinhaSeparacao> &linhas)
{
    SomasSeparacao s;
    for (const LinhaSeparacao &l : linhas) {
        s.quantidade += l.quantidade;
        s.pesoBruto += l.pesoBruto;
        if (l.fator > Decimal())
            s.volumes += l.quantidade.divide(l.fator, 6);
    }
    return s;
}

void ImprimirListaSeparacao(TextReport &rel, const std::vector<LinhaSeparacao> &linhas, const CabecalhoSeparacao &cab,
                            bool fechar)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = cab.titulo;
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    const QDateTime agora = QDateTime::currentDateTime();
    int l = 8;
    rel.OnNewPage = [&](int pagina) {
        if (pagina > 1) {
            l = 2;
            return;
        }
        rel.Imp(1, 1, QString(95, QLatin1Char('-')));
        rel.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito, QColor(Qt::blue));
        rel.Imp(2, 74, QStringLiteral("PAGINA.: %1").arg(pagina, 3, 10, QLatin1Char('0')));
        rel.Imp(2, 88, agora.time().toString(QStringLiteral("hh:mm")));
        rel.Imp(3, 1, cab.documento);
        rel.Imp(3, 74, QStringLiteral("EMISSAO: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.Imp(4, 74, QStringLiteral("USUARIO: ") + UsuarioAtual);
        rel.Imp(5, 1, QString(95, QLatin1Char('-')));
        rel.Imp(6, 1, QStringLiteral("QTDD       MEDIDA  DESCRICAO DO PRODUTO                           SETOR              PESO BRUTO"));
        rel.Imp(7, 1, QString(95, QLatin1Char('-')));
        l = 8;
    };
    rel.Abrir();
    const int c17 = Estilo::Cpi17;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaSeparacao &s = linhas[i];
        const bool inicioSetor = i == 0 || linhas[i - 1].setor != s.setor;
        if (l >= (inicioSetor ? 66 : 64))
            rel.Novapagina();
        rel.ImpVal(l, 1, s.quantidade, QStringLiteral("###0.000"), c17 | Estilo::Negrito);
        // the rest of the row as one condensed text, each field at the
        // paper position of its column
        LinhaComprimida(12)
            .campo(12, s.medida, 7)
            .em(20, PadL(QStringLiteral("%1-").arg(s.produto, 9, 10, QLatin1Char('0')) + s.descricao, 55, QLatin1Char('.'), PadDireita).left(55))
            .em(67, QStringLiteral("%1-").arg(s.setor, 3, 10, QLatin1Char('0')) + PadL(s.nomeSetor, 20, QLatin1Char(' '), PadDireita).left(20))
            .valor(88, s.pesoBruto, QStringLiteral("###0.000"))
            .imprimir(rel, l);
        ++l;
        if (i + 1 == linhas.size() || linhas[i + 1].setor != s.setor)
            l += 2;
    }
    // the block runs to L+11: it goes whole to a new page when it would not fit
    if (l + 11 > rel.TamanhoQteLinhas)
        rel.Novapagina();
    const SomasSeparacao somas = SomarSeparacao(linhas);
    rel.Imp(l, 1, QString(96, QLatin1Char('-')));
    rel.ImpF(l + 1, 1, QStringLiteral("VOLUMES....:                                    VOLUMES CONFERIDO:___________"), Estilo::Negrito);
    rel.ImpVal(l + 1, 14, somas.quantidade, QStringLiteral("#####0.000"), Estilo::Negrito);
    rel.ImpF(l + 2, 1,
             cab.conferenciaPedido ? QStringLiteral("PESO BRUTO.:                                    PESO CONFERIDO   :___________")
                                   : QStringLiteral("PESO BRUTO.:"),
             Estilo::Negrito);
    rel.ImpVal(l + 2, 14, somas.pesoBruto, QStringLiteral("########0"), Estilo::Negrito);
    rel.ImpF(l + 2, 26, QStringLiteral("KILOS"), Estilo::Negrito);
    if (cab.conferenciaPedido) {
        rel.ImpF(l + 4, 1, QStringLiteral("VOLUME ESTIMADO:"), Estilo::Negrito);
        rel.ImpVal(l + 4, 20, somas.volumes, QStringLiteral("########0"), Estilo::Negrito);
    }
    rel.Imp(l + 10, 10, QStringLiteral("_____________________________"));
    rel.Imp(l + 10, 57, QStringLiteral("_____________________________"));
    rel.ImpF(l + 11, 10, QStringLiteral("Conferente"), Estilo::Negrito);
    rel.ImpF(l + 11, 62, QStringLiteral("DEPTO Expedição"), Estilo::Negrito);
    if (fechar)
        rel.Fechar();
}

#include "chart_report.h"

#include "chart_codes.h"

#include "core/report/text_report.h"

namespace PlanoContas {

void EscreverListagem(TextReport &r, const std::vector<Conta> &contas, const QString &fantasia, const QString &endereco,
                      const QDate &hoje)
{
    const QString regua(96, QLatin1Char('-'));
    int linha = 8;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("PLANO DE CONTAS");
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, regua);
        r.Imp(2, 1, fantasia);
        r.Imp(2, 77, QStringLiteral("PAGINA.:") + QString::number(pagina).rightJustified(3, QLatin1Char('0')));
        r.Imp(3, 1, endereco);
        r.Imp(3, 77, QStringLiteral("EMISSÃO:") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        r.ImpF(4, 27, QStringLiteral("PLANO DE CONTAS"), Estilo::Negrito | Estilo::Expandido);
        r.Imp(5, 1, regua);
        r.Imp(6, 1, QStringLiteral("  CONTA                DESCRICAO DA CONTA                                                ACESSO"));
        r.Imp(7, 1, regua);
        linha = 8;
    };
    r.Abrir();
    for (const Conta &c : contas) {
        if (linha > 62)
            r.Novapagina();
        const QString codigo = c.conta.trimmed();
        const bool analitica = Analitica(c.lancto);
        const int estilo = analitica ? Estilo::Cpi12 : Estilo::Negrito;
        r.ImpF(linha, 1, codigo.leftJustified(20, QLatin1Char(' ')), estilo);
        // the name stops short of the access code (or of the margin)
        const int coluna = 20 + int(codigo.size());
        const int cabe = (analitica ? 89 : 96) - coluna + 1;
        if (cabe > 0)
            r.ImpF(linha, coluna, c.descricao.trimmed().left(cabe), estilo);
        if (analitica)
            r.ImpF(linha, 90, QString::number(c.codigo).rightJustified(6, QLatin1Char(' ')), estilo);
        ++linha;
    }
    // the header above reads this function's locals: a page started later
    // by the caller gets no header rather than a dangling one
    r.OnNewPage = nullptr;
}

} // namespace PlanoContas

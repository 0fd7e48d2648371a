/*
 * Prints a dataset's rows on fixed text pages. One line counter, L, ties the steps together: the
 * page handler writes the header and sets L to the first body line, the row loop advances it, and
 * the closing count and signatures are placed from it. The handler is therefore assigned before
 * the report is opened.
 */
#include "task_board_list.h"

#include "core/data/clientdataset.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

namespace {

constexpr int kUltimaLinha = 59;
const QString kRegua = QString(96, QLatin1Char('-'));

QString pontilhado(const QString &s, int largura) { return PadL(s, largura, QLatin1Char('.'), PadDireita); }

void assinatura(TextReport &r, int linha, const QString &quem)
{
    r.Imp(linha, 5, QString(30, QLatin1Char('-')));
    r.Imp(linha + 1, 5, quem);
    r.Imp(linha, 40, QStringLiteral("DATA: ____/____/________"));
    r.Imp(linha, 65, QStringLiteral("HORA: ______:_____"));
}

} // namespace

void ImprimirListaTarefas(TextReport &r, ClientDataSet &ds, const CabecalhoListaTarefas &c)
{
    int L = 8;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("TAREFAS");
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, kRegua);
        r.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        r.Imp(2, 72, QStringLiteral("FOLHA..:") + QString::number(pagina));
        r.Imp(2, 90, c.agora.time().toString(QStringLiteral("HH:mm:ss")).left(5));
        r.ImpF(3, 1, QStringLiteral("TAREFAS ") + c.dataInicial + QStringLiteral(" a ") + c.dataFinal, Estilo::Negrito);
        r.Imp(3, 72, QStringLiteral("EMISSÃO:") + c.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.ImpF(4, 1, c.titulo, Estilo::Negrito);
        r.Imp(4, 72, QStringLiteral("Usuário:") + UsuarioAtual.left(15));
        r.Imp(5, 1, kRegua);
        r.ImpF(6, 1,
               QStringLiteral("NUMERO  ABERTURA   SETOR               NOME                             SITUACAO                  "
                              "PREVISTO PARA                      DATA"),
               Estilo::Cpi17);
        r.Imp(7, 1, kRegua);
        // This is the only place that takes L back to the top, just below the seven header lines;
        // the row loop and the signatures count on it after Novapagina.
        L = 8;
    };
    r.Abrir();

    int impressos = 0;
    // A closed or empty dataset still gives a complete report, with 0 in the count and both
    // signature blocks.
    if (ds.Active() && !ds.IsEmpty()) {
        const int atual = ds.RecNo();
        auto t = [&](const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsString(); };
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (L > kUltimaLinha)
                r.Novapagina();
            const int s = Estilo::Cpi17;
            r.ImpF(L, 1, t("NUMERO"), s);
            r.ImpF(L, 6, t("DATA_ABERTURA"), s);
            r.ImpF(L, 14, pontilhado(t("SETOR"), 15), s);
            // Up to 30 characters start here although the next field begins 24 columns on, so the
            // row depends on the compressed style.
            r.ImpF(L, 28, pontilhado(t("NOME"), 30), s);
            r.ImpF(L, 52, pontilhado(t("SITUACAO_TAREFA"), 17), s);
            r.ImpF(L, 70, t("DISPACHO_RESPONSAVEL").left(10), s);
            r.ImpF(L, 80, t("DESPACHO").left(12), s);
            r.ImpF(L, 90, t("DATA_PREVISAO"), s);
            ++L;
            ++impressos;
        }
        ds.setRecNo(atual);
    }
    r.Imp(L, 1, kRegua);
    r.Imp(L + 1, 1, QString::number(impressos) + QStringLiteral(" Registro(s)"));
    L += 4;
    if (L > kUltimaLinha)
        r.Novapagina();
    assinatura(r, L + 1, QStringLiteral("Assinatura Responsavel"));
    assinatura(r, L + 5, QStringLiteral("Assinatura Supervisor"));
    r.Fechar();
}

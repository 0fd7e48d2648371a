/*
 * Prints one task as a paged text sheet of 66 rows by 96 columns and splits memo texts into rows.
 * The blocks run in a fixed order and print at offsets from a shared row counter, L, which has to
 * be moved on before the next block starts. Before printing, a block asks quebra for room; the
 * page header handler then puts L back to 6.
 */
#include "task_sheet.h"

#include "core/data/clientdataset.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"

namespace {

// Last row on which printing may start without a page break. A reach of up to 3 never forces a
// break by itself, as 63 + 3 = 66 still fits.
constexpr int kUltimaLinhaCorpo = 63;

const QString kRegua = QString(96, QLatin1Char('-'));
const QString kAssinatura = QString(30, QLatin1Char('-'));
const QString kData = QStringLiteral("DATA: ____/____/________");
const QString kHora = QStringLiteral("HORA: ______:_____");

// Keeps references to the report and the dataset, so both must outlive it; agora_ is a copy, so
// all page headers show the same time.
class Ficha
{
public:
    Ficha(TextReport &r, ClientDataSet &t, const QDateTime &agora) : r_(r), t_(t), agora_(agora) {}

    void imprimir()
    {
        r_.TamanhoQteLinhas = 66;
        r_.TamanhoQteColunas = 96;
        r_.OpcoesPreview.Preview = true;
        r_.OpcoesPreview.PreviewZoom = 159;
        r_.TitulodoRelatorio = QStringLiteral("GERENCIADOR DE TAREFA");
        // Set before Abrir so that the header is in place before any page starts.
        r_.OnNewPage = [this](int pagina) { cabecalho(pagina); };
        r_.Abrir();
        cadastro();
        // cadastro leaves L alone: from L = 6 it fills rows 7 to 16, and the notes begin on row
        // 17.
        L += 11;
        memo(t("ANOTACAO"), 1);
        situacao();
        despacho();
        fechamento();
        r_.Fechar();
    }

private:
    // Reads the dataset's current row; nothing here moves it, so the caller must already be on the
    // task to print.
    QString t(const char *campo) { return t_.FieldByName(QString::fromLatin1(campo)).AsString(); }

    void cabecalho(int pagina)
    {
        r_.Imp(1, 1, kRegua);
        r_.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        r_.Imp(2, 77, QStringLiteral("FOLHA..:") + QString::number(pagina));
        r_.Imp(2, 90, agora_.time().toString(QStringLiteral("HH:mm:ss")).left(5));
        r_.ImpF(3, 1, QStringLiteral("GERENCIADOR DE TAREFA"), Estilo::Negrito);
        r_.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora_.date().toString(QStringLiteral("dd/MM/yyyy")));
        r_.Imp(4, 77, QStringLiteral("USUARIO:") + UsuarioAtual.left(10));
        r_.Imp(5, 1, kRegua);
        // Without this reset, the block that asked for the page would go on at its old row.
        L = 6;
    }

    // a new page when L passed the body, or when the lines the next block
    // writes below L would not fit on this one
    void quebra(int alcance = 0)
    {
        // With a reach of 5, L = 61 stays (61 + 5 = 66) and 62 breaks. L may change here, so
        // callers compute their rows after the call.
        if (L > kUltimaLinhaCorpo || L + alcance > r_.TamanhoQteLinhas)
            r_.Novapagina();
    }

    void memo(const QString &texto, int coluna)
    {
        for (const QString &linha : LinhasDoMemo(texto)) {
            // Checked line by line so that a long memo can span pages; an empty memo prints
            // nothing and leaves L as it was.
            quebra();
            r_.Imp(L, coluna, linha);
            ++L;
        }
    }

    void cadastro()
    {
        r_.Imp(L + 1, 1, QStringLiteral("TAREFA NUMERO:") + t("NUMERO"));
        r_.Imp(L + 1, 60, QStringLiteral("DATA ABERTURA:") + t("DATA_ABERTURA"));
        r_.Imp(L + 2, 60, QStringLiteral("HORA ABERTURA:") + t("HORA_ABERTURA"));
        r_.Imp(L + 2, 1, QStringLiteral("SOLICITANTE..:") + t("SOLICITANTE"));
        r_.Imp(L + 3, 1, QStringLiteral("TIPO.........:") + t("TIPO_CONTATO"));
        r_.Imp(L + 3, 60, QStringLiteral("GRUPO........:") + t("ATENDIMENTO"));
        r_.Imp(L + 4, 60, QStringLiteral("SETOR........:") + t("SETOR"));
        r_.Imp(L + 5, 1, QStringLiteral("-------------------------------------------[CADASTRO]-------------------------------------------"));
        r_.Imp(L + 6, 1, QStringLiteral("CODIGO...:") + t("CODIGO"));
        r_.Imp(L + 6, 60, QStringLiteral("NOME.....:") + t("NOME"));
        r_.Imp(L + 7, 1, QStringLiteral("CONTATO..:") + t("CONTATO"));
        r_.Imp(L + 7, 60, QStringLiteral("FONE.....:") + t("FONEI"));
        r_.Imp(L + 8, 1, QStringLiteral("ENDERECO.:") + t("ENDERECO") + QLatin1Char(',') + t("ENDERECO_NUMERO"));
        r_.Imp(L + 8, 60, QStringLiteral("BAIRRO...:") + t("BAIRRO"));
        // Cut to 12 so that label, city, slash and a two-letter UF end at column 25, ahead of the
        // zone at 28.
        r_.Imp(L + 9, 1, QStringLiteral("CIDADE...:") + t("CIDADE").left(12) + QLatin1Char('/') + t("UF"));
        r_.ImpF(L + 9, 28, QStringLiteral("ZONA:") + t("NOME_ZONA"), Estilo::Negrito);
        r_.Imp(L + 9, 60, QStringLiteral("COMPL....:") + t("COMPLEMENTO"));
        r_.Imp(L + 10, 1, QStringLiteral("-------------------------------------------[ANOTACOES]------------------------------------------"));
    }

    void situacao()
    {
        L += 1;
        // The reach is the offset of the block's lowest row; a row added further down needs it
        // raised.
        quebra(5);
        r_.Imp(L, 1, QStringLiteral("-------------------------------------------[SITUACAO]-------------------------------------------"));
        r_.Imp(L + 1, 1, QStringLiteral("LANCAMENTOS -> PEDIDO...:") + t("PD"));
        r_.Imp(L + 2, 1, QStringLiteral("               SERVIÇO..:") + t("OS"));
        r_.Imp(L + 1, 34, QStringLiteral("               PRODUÇÃO.:") + t("OP"));
        r_.Imp(L + 2, 34, QStringLiteral("               COMPRA...:") + t("OC"));
        r_.ImpF(L + 4, 1, QStringLiteral("PROCESSO"), Estilo::Negrito);
        r_.ImpF(L + 4, 34, QStringLiteral("SITUAÇÃO"), Estilo::Negrito);
        r_.ImpF(L + 5, 1, QStringLiteral("GERENCIAMENTO -> "), Estilo::Negrito);
        // L stops on the GERENCIAMENTO row itself: the label takes 17 columns, so the log's first
        // line goes beside it at column 18.
        L += 5;
        memo(t("SITUACAO_TAREFA_ANOTACAO"), 18);
    }

    void despacho()
    {
        L += 1;
        quebra(6);
        r_.Imp(L, 1, QStringLiteral("-------------------[DESPACHO]-------------------------------[PREVISAO]-------------------------"));
        r_.Imp(L + 1, 1, QStringLiteral("TIPO : ") + t("DESPACHO"));
        r_.Imp(L + 2, 1, QStringLiteral("DATA : ") + t("DESPACHO_DATA"));
        r_.Imp(L + 3, 1, QStringLiteral("HORA : ") + t("DESPACHO_HORA"));
        // the forecast: the date and hour the dispatch is planned for
        r_.Imp(L + 1, 60, QStringLiteral("PREVISTO PARA: ") + t("DISPACHO_RESPONSAVEL"));
        r_.Imp(L + 2, 60, QStringLiteral("DATA.........: ") + t("DATA_PREVISAO"));
        r_.Imp(L + 3, 60, QStringLiteral("HORA.........: ") + t("HORA_PREVISAO"));
        r_.ImpF(L + 5, 1, QStringLiteral("ALMOXARIFADO ->"), Estilo::Negrito);
        r_.Imp(L + 6, 1, QStringLiteral("RESPONSAVEL...:") + t("CONFERENTE"));
        r_.Imp(L + 6, 40, QStringLiteral("DATA :") + t("CONFERENTE_DATA"));
        r_.Imp(L + 6, 60, QStringLiteral("HORA :") + t("CONFERENTE_HORA"));
        // Leaves row L + 7 blank. L can now pass the page end (60 + 8 = 68); the next quebra
        // catches that, even when the memo is empty.
        L += 8;
        memo(t("CONFERENTE_POSICIONAMENTO"), 1);
        L += 1;
        quebra(1);
        r_.ImpF(L, 1, QStringLiteral("LOGISTICA    ->"), Estilo::Negrito);
        r_.Imp(L + 1, 1, QStringLiteral("RESPONSAVEL...:") + t("MOTORISTA"));
        r_.Imp(L + 1, 40, QStringLiteral("DATA :") + t("LOGISTICA_DATA"));
        r_.Imp(L + 1, 60, QStringLiteral("HORA :") + t("LOGISTICA_HORA"));
        L += 2;
        memo(t("LOGISTICA_POSICIONAMENTO"), 1);
    }

    void assinatura(int linha, const QString &quem)
    {
        // The three parts share a row without touching: columns 5 to 34, 40 to 63 and 65 to 82.
        r_.Imp(linha, 5, kAssinatura);
        r_.Imp(linha + 1, 5, quem);
        r_.Imp(linha, 40, kData);
        r_.Imp(linha, 65, kHora);
    }

    void fechamento()
    {
        L += 1;
        // Counted before the two-row skip below, so the reach of 3 covers both signature rows.
        quebra(3);
        L += 2;
        assinatura(L, QStringLiteral("Assinatura Responsável"));
        L += 3;
        quebra(2);
        r_.Imp(L + 1, 5, QStringLiteral("Situação:") + t("SITUACAO_TAREFA"));
        r_.Imp(L + 1, 50, QStringLiteral("Processo:") + t("PROCESSO_TAREFA"));
        r_.Imp(L + 2, 5, QStringLiteral("Despacho Previsto para :") + t("DISPACHO_RESPONSAVEL"));
        r_.Imp(L + 2, 50, QStringLiteral("Data:") + t("DESPACHO_DATA"));
        r_.Imp(L + 2, 75, QStringLiteral("Hora:") + t("DESPACHO_HORA"));
        L += 4;
        quebra(3);
        assinatura(L + 2, QStringLiteral("Assinatura Supervisor"));
        L += 2;
        // L is on the supervisor's signature row. From L = 58 on, the four ruled lines move
        // together to a new page, at rows 9, 11, 13 and 15.
        quebra(9);
        for (int i = 3; i <= 9; i += 2)
            r_.Imp(L + i, 1, QString(96, QLatin1Char('_')));
    }

    TextReport &r_;
    ClientDataSet &t_;
    QDateTime agora_;
    int L = 6;
};

} // namespace

QStringList LinhasDoMemo(const QString &memo)
{
    // Splitting an empty string would give one empty line, and so a blank row on the sheet.
    if (memo.isEmpty())
        return {};
    QString texto = memo;
    // Pairs go first: replacing lone "\r" before them would turn each "\r\n" into two breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops one final break only: "A\n" gives one row, "A\n\n" gives two, the second blank.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto.split(QLatin1Char('\n'));
}

void ImprimirFichaTarefa(TextReport &relatorio, ClientDataSet &tarefa, const QDateTime &agora)
{
    Ficha(relatorio, tarefa, agora).imprimir();
}

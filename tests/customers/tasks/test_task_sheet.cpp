// The task sheet and the board's task list on their text grids: where each
// text stands, the header on every page, and page breaks that never write
// below the page's last line.
#include "task_fixture.h"

#include "customers/task_board_list.h"
#include "customers/task_data_module.h"
#include "customers/task_sheet.h"

#include "core/report/text_report.h"

#include <map>
#include <memory>

namespace {

// a line of the grid from its writes, each (column, text), later ones over earlier ones
QString linha(const std::map<int, QString> &escritas)
{
    // Columns count from 1 and string indexes from 0, hence the coluna - 1 throughout. The map
    // hands out its writes in ascending column order, so where two overlap the one further right
    // wins, whatever order the initialiser listed them in.
    QString l;
    for (const auto &[coluna, texto] : escritas) {
        // QString::replace does nothing when its position lies past the end, so the line is padded
        // first. A 24-character text at column 60 needs 59 + 24 = 83 characters; on a shorter line
        // it would otherwise vanish from the expectation.
        if (l.size() < coluna - 1 + texto.size())
            l = l.leftJustified(coluna - 1 + int(texto.size()), QLatin1Char(' '));
        // Overwrites as many characters as the text has, so the length reached by the padding
        // stays and what lies to the right keeps its column.
        l.replace(coluna - 1, texto.size(), texto);
    }
    // Trailing blanks are dropped so that the result compares equal to the text of a page line.
    // "USUARIO:ANA PAULA " at column 77 therefore ends after its last A, and a blank at the end of
    // an expected text is not really checked.
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

// The grid is 96 columns wide. The same width is used for the underscore rules near the foot of
// the sheet.
const QString kRegua(96, QLatin1Char('-'));
// A fixed moment of issue keeps the header the same on each run. The seconds are 7 so that a
// header printing them would not match the expected 14:05.
const QDateTime kEmissao(QDate(2026, 3, 9), QTime(14, 5, 7));

// Fixture for the sheet of one task. A test first calls tarefaCompleta, which stores the task and
// opens it in the data module, then imprimir, which prints the opened record and hands back the
// pages for checking.
class TaskSheet : public TasksTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the helper below uses the connection of dm. The user
        // name is longer than the header's room for it, so the page shows just its first ten
        // characters, "ANA PAULA ".
        TasksTest::SetUp();
        UsuarioAtual = QStringLiteral("ANA PAULA SOUZA");
        dados = std::make_unique<TDMTarefa>();
    }
    // Stores task 12 of company 1 with a value in the fields the sheet prints, then opens it. The
    // request text is the parameter because its number of lines decides where the pages break. A
    // failing ASSERT here leaves this helper alone; the calling test carries on with the failure
    // recorded.
    void tarefaCompleta(const QString &anotacao)
    {
        ::Query q(&dm.CONEXAO);
        // Some values are chosen for their effect on the page: the city is too long for its place,
        // and OP is 0 and still has to appear as "PRODUÇÃO.:0" instead of being left blank.
        q.setSQL(QStringLiteral(
            "INSERT INTO TAREFA (EMPRESA, NUMERO, SITUACAO, DATA_ABERTURA, HORA_ABERTURA, SOLICITANTE, TIPO_CONTATO, "
            "ATENDIMENTO, SETOR, CODIGO, NOME, CONTATO, FONEI, ENDERECO, ENDERECO_NUMERO, BAIRRO, CIDADE, UF, ZONA, "
            "COMPLEMENTO, ANOTACAO, PD, OS, OP, OC, SITUACAO_TAREFA_ANOTACAO, DESPACHO, DESPACHO_DATA, DESPACHO_HORA, "
            "DISPACHO_RESPONSAVEL, DATA_PREVISAO, HORA_PREVISAO, CONFERENTE, SITUACAO_TAREFA, PROCESSO_TAREFA, MOTORISTA) "
            "VALUES (1, 12, 'N', '2026-03-09', '08:30:00', 'ANA', 'Telefone', '01 - Cliente', '01 - Vendas', 3, 'JOSE', "
            "'MARIA', 33334444, 'RUA DAS FLORES', 120, 'CENTRO', 'CURITIBA METROPOLITANA', 'PR', 'NORTE', 'FUNDOS', "
            ":ANOTACAO, 15, 0, 0, 0, :LOG, 'Entrega', '2026-03-10', '09:00:00', 'PEDRO', '2026-03-12', '10:00:00', "
            "'LUIS', '06 - Logistica', 'EM ANDAMENTO', 'RAUL')"));
        // The two memo texts are bound as parameters, so their line breaks reach the table
        // unchanged and need no quoting inside the statement.
        q.setParam(QStringLiteral("ANOTACAO"), anotacao);
        q.setParam(QStringLiteral("LOG"), QStringLiteral("linha um\nlinha dois"));
        q.ExecSQL();
        ASSERT_TRUE(dados->Abrir(12));
    }
    // Prints the record that tarefaCompleta left open, so it has to come after it. The fixed issue
    // time is passed in instead of the clock's.
    const ReportDocument &imprimir()
    {
        ImprimirFichaTarefa(relatorio, dados->TAREFA, kEmissao);
        return relatorio.Documento();
    }
    // Held by pointer because fixture members are constructed before SetUp runs, while the module
    // is to be created after the base class has prepared the database.
    std::unique_ptr<TDMTarefa> dados;
    TextReport relatorio;
};

TEST_F(TaskSheet, OnePageLaidOutOnItsGrid)
{
    tarefaCompleta(QStringLiteral("TROCAR A PECA\r\nLIGAR ANTES"));
    const ReportDocument &doc = imprimir();
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    const std::map<int, QString> esperado[] = {
        {{1, kRegua}},
        {{1, QStringLiteral("LOJA TESTE")}, {77, QStringLiteral("FOLHA..:1")}, {90, QStringLiteral("14:05")}},
        {{1, QStringLiteral("GERENCIADOR DE TAREFA")}, {77, QStringLiteral("EMISSÃO:09/03/2026")}},
        {{77, QStringLiteral("USUARIO:ANA PAULA ")}},
        {{1, kRegua}},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.text(i + 1), linha(esperado[i])) << "linha " << i + 1;
    // The style is a set of bits, so the test masks out the bold one and lets the cell carry
    // others as well.
    EXPECT_EQ(p.cell(2, 1)->estilo & Estilo::Negrito, Estilo::Negrito);

    // Pairs a page line with its writes, so the table can skip lines. Lines missing from it, such
    // as 11 and 16, are not checked at all.
    struct Linha {
        int n;
        std::map<int, QString> escritas;
    };
    const Linha corpo[] = {
        {7, {{1, QStringLiteral("TAREFA NUMERO:12")}, {60, QStringLiteral("DATA ABERTURA:09/03/2026")}}},
        {8, {{1, QStringLiteral("SOLICITANTE..:ANA")}, {60, QStringLiteral("HORA ABERTURA:08:30:00")}}},
        {9, {{1, QStringLiteral("TIPO.........:Telefone")}, {60, QStringLiteral("GRUPO........:01 - Cliente")}}},
        {10, {{60, QStringLiteral("SETOR........:01 - Vendas")}}},
        {12, {{1, QStringLiteral("CODIGO...:3")}, {60, QStringLiteral("NOME.....:JOSE")}}},
        {13, {{1, QStringLiteral("CONTATO..:MARIA")}, {60, QStringLiteral("FONE.....:33334444")}}},
        {14, {{1, QStringLiteral("ENDERECO.:RUA DAS FLORES,120")}, {60, QStringLiteral("BAIRRO...:CENTRO")}}},
        {15, {{1, QStringLiteral("CIDADE...:CURITIBA MET/PR")}, {28, QStringLiteral("ZONA:NORTE")},
              {60, QStringLiteral("COMPL....:FUNDOS")}}},
        // the request, one line each
        {17, {{1, QStringLiteral("TROCAR A PECA")}}},
        {18, {{1, QStringLiteral("LIGAR ANTES")}}},
        {21, {{1, QStringLiteral("LANCAMENTOS -> PEDIDO...:15")}, {34, QStringLiteral("               PRODUÇÃO.:0")}}},
        {24, {{1, QStringLiteral("PROCESSO")}, {34, QStringLiteral("SITUAÇÃO")}}},
        // the management log continues the heading's line
        {25, {{1, QStringLiteral("GERENCIAMENTO -> ")}, {18, QStringLiteral("linha um")}}},
        {26, {{18, QStringLiteral("linha dois")}}},
        {29, {{1, QStringLiteral("TIPO : Entrega")}, {60, QStringLiteral("PREVISTO PARA: PEDRO")}}},
        {30, {{1, QStringLiteral("DATA : 10/03/2026")}, {60, QStringLiteral("DATA.........: 12/03/2026")}}},
        {31, {{1, QStringLiteral("HORA : 09:00:00")}, {60, QStringLiteral("HORA.........: 10:00:00")}}},
        {33, {{1, QStringLiteral("ALMOXARIFADO ->")}}},
        {34, {{1, QStringLiteral("RESPONSAVEL...:LUIS")}, {40, QStringLiteral("DATA :")}, {60, QStringLiteral("HORA :")}}},
        {37, {{1, QStringLiteral("LOGISTICA    ->")}}},
        {38, {{1, QStringLiteral("RESPONSAVEL...:RAUL")}, {40, QStringLiteral("DATA :")}, {60, QStringLiteral("HORA :")}}},
        {42, {{5, QString(30, QLatin1Char('-'))}, {40, QStringLiteral("DATA: ____/____/________")},
              {65, QStringLiteral("HORA: ______:_____")}}},
        {43, {{5, QStringLiteral("Assinatura Responsável")}}},
        {46, {{5, QStringLiteral("Situação:06 - Logistica")}, {50, QStringLiteral("Processo:EM ANDAMENTO")}}},
        {47, {{5, QStringLiteral("Despacho Previsto para :PEDRO")}, {50, QStringLiteral("Data:10/03/2026")},
              {75, QStringLiteral("Hora:09:00:00")}}},
        {52, {{5, QStringLiteral("Assinatura Supervisor")}}},
        {54, {{1, QString(96, QLatin1Char('_'))}}},
        {60, {{1, QString(96, QLatin1Char('_'))}}},
    };
    for (const Linha &l : corpo)
        EXPECT_EQ(p.text(l.n), linha(l.escritas)) << "linha " << l.n;
    EXPECT_EQ(p.text(20), QStringLiteral("-------------------------------------------[SITUACAO]-------------------------------------------"));
    EXPECT_EQ(p.text(28), QStringLiteral("-------------------[DESPACHO]-------------------------------[PREVISAO]-------------------------"));
    EXPECT_EQ(p.lineCount(), 60);
}

// Checks the page break inside the request and the one before the closing block, which are
// separate decisions: the first splits the text line by line, the second moves the closing rules
// to a page of their own.
TEST_F(TaskSheet, ALongRequestGoesOnOnNewPagesUnderTheHeader)
{
    // 69 request lines: page 1 holds lines 17 to 63, page 2 goes on from
    // line 6, and the closing rules no longer fit page 2
    QStringList pedido;
    for (int i = 1; i <= 69; ++i)
        pedido << QStringLiteral("PEDIDO %1").arg(i);
    tarefaCompleta(pedido.join(QLatin1Char('\n')));
    const ReportDocument &doc = imprimir();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].text(63), QStringLiteral("PEDIDO 47"));
    EXPECT_EQ(doc.pages[0].lineCount(), 63);
    // pagina counts from 1 like the printed sheet number, while the page list counts from 0. The
    // sheet number has to rise with the page; the rest of the heading repeats.
    for (int pagina = 2; pagina <= 3; ++pagina) {
        const ReportPage &p = doc.pages[pagina - 1];
        EXPECT_EQ(p.text(2), linha({{1, QStringLiteral("LOJA TESTE")}, {77, QStringLiteral("FOLHA..:%1").arg(pagina)},
                                   {90, QStringLiteral("14:05")}}));
        EXPECT_EQ(p.text(3).left(21), QStringLiteral("GERENCIADOR DE TAREFA"));
    }
    EXPECT_EQ(doc.pages[1].text(6), QStringLiteral("PEDIDO 48"));
    EXPECT_EQ(doc.pages[1].text(27), QStringLiteral("PEDIDO 69"));
    // 66 is the last line of a page. The bound is tested on all pages, since a block that checked
    // for room too late would run past it on any of them.
    for (const ReportPage &p : doc.pages)
        EXPECT_LE(p.lineCount(), 66);
    // The rules keep the distance of six lines they have on the one-page sheet, 54 and 60 there, 9
    // and 15 here, so the block moved as a whole.
    EXPECT_EQ(doc.pages[2].text(9), QString(96, QLatin1Char('_')));
    EXPECT_EQ(doc.pages[2].text(15), QString(96, QLatin1Char('_')));
}

TEST_F(TaskSheet, MemoLinesSplitOnEveryLineBreak)
{
    // No text gives no lines at all, not one empty line, so an empty memo takes no room on the
    // page.
    EXPECT_TRUE(LinhasDoMemo(QString()).isEmpty());
    // CRLF, a lone CR and a lone LF each end one line, and a break at the very end adds no empty
    // line after it.
    EXPECT_EQ(LinhasDoMemo(QStringLiteral("a\r\nb\rc\n")), (QStringList{"a", "b", "c"}));
    // An empty line between two others is kept, so blank lines typed inside a memo survive.
    EXPECT_EQ(LinhasDoMemo(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}

// Fixture for the list of tasks. It needs no task rows in the database: the rows go into a data
// set in memory through acrescentar, and imprimir prints that data set with a fixed period, title
// and issue time.
class TaskList : public TasksTest
{
protected:
    void SetUp() override
    {
        TasksTest::SetUp();
        UsuarioAtual = QStringLiteral("ANA PAULA SOUZA DE ALMEIDA");
        // The order of these names matters, because acrescentar fills the fields by position. A
        // new column in the middle shifts the values of the tests that add rows.
        std::vector<FieldDef> defs;
        for (const char *c : {"NUMERO", "DATA_ABERTURA", "SETOR", "NOME", "SITUACAO_TAREFA", "DISPACHO_RESPONSAVEL",
                              "DESPACHO", "DATA_PREVISAO"})
            defs.push_back({QLatin1String(c), FieldType::String, 40});
        linhas.CreateDataSet(defs);
    }
    // Adds one row, with one text per field in the order of the definitions in SetUp. Fewer values
    // leave the last fields unset; more than eight would address fields that do not exist.
    void acrescentar(const QStringList &valores)
    {
        linhas.Append();
        for (int i = 0; i < valores.size(); ++i)
            linhas.Fields(i).setAsString(valores[i]);
        linhas.Post();
    }
    const ReportDocument &imprimir()
    {
        ImprimirListaTarefas(relatorio, linhas,
                             {QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                              QStringLiteral("TAREFAS PENDENTES PREVISAO"), kEmissao});
        return relatorio.Documento();
    }
    // the text from a column of a line, up to n characters
    static QString trecho(const ReportPage &p, int l, int coluna, int n) { return p.text(l).mid(coluna - 1, n); }
    ClientDataSet linhas;
    TextReport relatorio;
};

TEST_F(TaskList, AnEmptyListPrintsItsHeaderCountAndSignatures)
{
    const ReportDocument &doc = imprimir();
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    EXPECT_EQ(p.text(2), linha({{1, QStringLiteral("LOJA TESTE")}, {72, QStringLiteral("FOLHA..:1")},
                                {90, QStringLiteral("14:05")}}));
    // The period's two dates are joined into the heading with " a " between them, and the title
    // given to the list takes the line below.
    EXPECT_EQ(p.text(3), linha({{1, QStringLiteral("TAREFAS 01/03/2026 a 31/03/2026")},
                                {72, QStringLiteral("EMISSÃO:09/03/2026")}}));
    EXPECT_EQ(p.text(4), linha({{1, QStringLiteral("TAREFAS PENDENTES PREVISAO")},
                                {72, QStringLiteral("Usuário:ANA PAULA SOUZA")}}));
    EXPECT_TRUE(p.text(6).startsWith(QStringLiteral("NUMERO  ABERTURA   SETOR")));
    EXPECT_EQ(p.cell(6, 1)->estilo & Estilo::Cpi17, Estilo::Cpi17);
    EXPECT_EQ(p.text(7), kRegua);
    EXPECT_EQ(p.text(8), kRegua);
    EXPECT_EQ(p.text(9), QStringLiteral("0 Registro(s)"));
    // Both signature blocks use the same line, four lines apart, so it is built once.
    const QString blocos = linha({{5, QString(30, QLatin1Char('-'))}, {40, QStringLiteral("DATA: ____/____/________")},
                                  {65, QStringLiteral("HORA: ______:_____")}});
    EXPECT_EQ(p.text(13), blocos);
    EXPECT_EQ(p.text(14), QStringLiteral("    Assinatura Responsavel"));
    EXPECT_EQ(p.text(17), blocos);
    EXPECT_EQ(p.text(18), QStringLiteral("    Assinatura Supervisor"));
}

TEST_F(TaskList, RowsAreCompressedLinesAndBreakAfterLine59)
{
    for (int i = 0; i < 53; ++i)
        acrescentar({QString::number(100 + i), QStringLiteral("09/03/2026"), QStringLiteral("01 - Vendas"),
                     QStringLiteral("JOSE"), QStringLiteral("03 - Produção"), QStringLiteral("PEDRO HENRIQUE"),
                     QStringLiteral("Por Telefone agora"), QStringLiteral("12/03/2026")});
    // Printing walks through the rows, so the data set is put on row 5 beforehand to show that the
    // walk gives the position back.
    linhas.setRecNo(5);
    const ReportDocument &doc = imprimir();
    EXPECT_EQ(linhas.RecNo(), 5); // the row on show stays
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage &p = doc.pages[0];
    // line 8 is the first row; each write at its column, later ones over earlier ones
    EXPECT_EQ(trecho(p, 8, 1, 3), QStringLiteral("100"));
    // The date is written in full from column 6 to 15, but the sector starts at column 14 and
    // covers its last two digits, which leaves "09/03/20".
    EXPECT_EQ(trecho(p, 8, 6, 8), QStringLiteral("09/03/20"));
    // Short texts are filled with dots up to their width: "01 - Vendas" has 11 characters and gets
    // 3 dots to reach 14. JOSE below gets 20 to reach 24.
    EXPECT_EQ(trecho(p, 8, 14, 14), QStringLiteral("01 - Vendas..."));
    EXPECT_EQ(trecho(p, 8, 28, 24), QStringLiteral("JOSE...................."));
    // Here the width is 17, 13 characters and 4 dots, and one blank separates it from the next
    // column, which starts at 70.
    EXPECT_EQ(trecho(p, 8, 52, 18), QStringLiteral("03 - Produção.... "));
    // Nothing marks the cut of a long name: "PEDRO HENRIQUE" stops after ten characters because
    // the next text begins at column 80.
    EXPECT_EQ(trecho(p, 8, 70, 10), QStringLiteral("PEDRO HENR"));
    EXPECT_EQ(trecho(p, 8, 80, 10), QStringLiteral("Por Telefo"));
    EXPECT_EQ(trecho(p, 8, 90, 10), QStringLiteral("12/03/2026"));
    EXPECT_EQ(p.cell(8, 28)->estilo & Estilo::Cpi17, Estilo::Cpi17);
    // rows on lines 8 to 59, then a new page under the header
    EXPECT_EQ(trecho(p, 59, 1, 3), QStringLiteral("151"));
    const ReportPage &p2 = doc.pages[1];
    EXPECT_EQ(trecho(p2, 8, 1, 3), QStringLiteral("152"));
    EXPECT_EQ(p2.text(9), kRegua);
    EXPECT_EQ(p2.text(10), QStringLiteral("53 Registro(s)"));
}

} // namespace

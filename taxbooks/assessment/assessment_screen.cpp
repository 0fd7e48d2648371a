/*
 * Shows one month's tax assessment from two datasets: the screen's own list of taxes, IMPOSTO, and
 * the shared DMEscrita->APURACAO behind the panel. The constructor builds the widgets and fills
 * valores_ (figure label by column name) and isentasOutras_ (the widgets that only ICMS shows),
 * which the two Mostrar methods then walk. Enter in the year runs txtAnoKeyPress, which checks the
 * month, sets the working period, opens the list and then tax 1. A double-click goes through
 * AbrirApuracao with the code of the current list row. The data sources' dataChanged signals
 * repaint the panel and switch the Isentas and Outras widgets.
 */
#include "assessment_screen.h"

#include "taxbooks/period/fiscal_period.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

const QColor kAzulTitulo(0, 0, 128);
// The 0 before the point keeps a digit there for amounts below one, so a zero amount can be told
// from a blank label, which means that there is no assessment.
const char kMascaraApuracao[] = "###,###,##0.00";

// Joins a row prefix and a column suffix into the column name: "ENTRADA_" and "BC" give
// ENTRADA_BC.
QString campo(const char *prefixo, const char *sufixo) { return QString::fromLatin1(prefixo) + QString::fromLatin1(sufixo); }

// Blank or non-numeric text counts as 0, so "" and "1a" both give 0 and the callers need no error
// path of their own.
int numeroDigitado(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Each data member takes the address of the one before it, query to provider to client dataset.
// They are constructed in the order the class declares them, so keep that order in the header.
TfrmApuracao::TfrmApuracao(QWidget *parent)
    : Form(parent), SQL_IMPOSTO(&VIVudorov->CONEXAO), DSP_IMPOSTO(&SQL_IMPOSTO), IMPOSTO(&DSP_IMPOSTO)
{
    setObjectName(QStringLiteral("TfrmApuracao"));
    setCaption(QStringLiteral("Apuração de Impostos"));
    setNavigationKeys(true);

    // both company conditions take the working company
    SQL_IMPOSTO.setSQL(QStringLiteral(
        "SELECT I.CODIGO, I.DESCRICAO, I.VIGENCIA, I.SIGLA, I.COMPETENCIA, I.PERIODICIDADE, I.CODIGO_RECOLHIMENTO, "
        "I.VENCIMENTO_APOS FROM IMPOSTO_CADASTRO I WHERE I.EMPRESA = :EMPRESA AND EXISTS (SELECT 1 FROM "
        "IMPOSTO_APURACAO A WHERE A.EMPRESA = :EMPRESA_APURACAO AND A.IMPOSTO = I.CODIGO AND A.MES = :MES AND "
        "A.ANO = :ANO) ORDER BY I.DESCRICAO"));
    IMPOSTO.Name = QStringLiteral("IMPOSTO");
    auto *dsImposto = new DataSource(&IMPOSTO, this);
    // This source watches the shared dataset, so a change it reports repaints the panel even when
    // AbrirApuracao did not cause it.
    DS_APURACAO = new DataSource(&DMEscrita->APURACAO, this);

    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtMes->setMaxLength(2);
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);
    dbgImposto = new DBGrid(QStringLiteral("dbgImposto"), dsImposto, this);
    dbgImposto->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Imposto"), 60},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), 220},
                            {QStringLiteral("PERIODICIDADE"), QStringLiteral("Periodicidade"), 100},
                            {QStringLiteral("COMPETENCIA"), QStringLiteral("Competência"), 100},
                            {QStringLiteral("CODIGO_RECOLHIMENTO"), QStringLiteral("Código Recolhimento"), 130},
                            {QStringLiteral("VENCIMENTO_APOS"), QStringLiteral("Vencimento após apuração"), 160}});
    dbgImposto->setTitleColors(kAzulTitulo, Qt::white);
    // The grid stays disabled until txtAnoKeyPress has accepted a month, because before that it
    // has no list to choose from.
    dbgImposto->setEnabled(false);
    dbgImposto->setMinimumHeight(140);
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("Processamento Impostos"));
    cmdImposto = BotaoForm(this, "cmdImposto", QStringLiteral("Cadastro Imposto"));
    cmdCompetencia = BotaoForm(this, "cmdCompetencia", QStringLiteral("Selecionar Competencia"));
    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    sb->addWidget(new QLabel(QStringLiteral("F10 - Ferramentas/Contador"), sb));

    MNUFerramentas = new QMenu(this);
    MNUFerramentas->setObjectName(QStringLiteral("MNUFerramentas"));
    MNUFerramentas->addAction(QStringLiteral("&A - Apuração Saldos - Impostos"), this, [this] { ProcessarImpostos(); });

    auto *root = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *competencia = new QGroupBox(QStringLiteral("Competência"), this);
    auto *cl = new QHBoxLayout(competencia);
    cl->addWidget(txtMes);
    cl->addWidget(new QLabel(QStringLiteral("/"), competencia));
    cl->addWidget(txtAno);
    txtMes->setFixedWidth(40);
    txtAno->setFixedWidth(60);
    topo->addWidget(competencia);
    topo->addStretch();
    for (QPushButton *b : {cmdProcessar, cmdImposto, cmdCompetencia})
        topo->addWidget(b);
    root->addLayout(topo);
    root->addWidget(dbgImposto);

    // the assessment panel: every figure right-aligned in the table's mask
    auto *painel = new QGroupBox(this);
    painel->setObjectName(QStringLiteral("pnlApuracao"));
    auto *g = new QGridLayout(painel);
    const auto rotulo = [painel](const QString &texto) { return new QLabel(texto, painel); };
    // Creates a figure's label and enters it in valores_ under its column name. MostrarApuracao
    // uses that key as the field name, so the text passed here must be a column of APURACAO,
    // spelled exactly.
    const auto valor = [&](const QString &coluna) {
        auto *l = new QLabel(painel);
        l->setObjectName(QStringLiteral("db") + coluna);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(110);
        valores_.insert(coluna, l);
        return l;
    };
    lblImposto = ComNome(rotulo(QString()), "lblImposto");
    lblNome = ComNome(rotulo(QString()), "lblNome");
    lblPeriodicidade = ComNome(rotulo(QString()), "lblPeriodicidade");
    lblVencimento = ComNome(rotulo(QString()), "lblVencimento");
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(lblImposto);
    cabecalho->addWidget(lblNome, 1);
    cabecalho->addWidget(lblPeriodicidade);
    cabecalho->addWidget(rotulo(QStringLiteral("Vencimento")));
    cabecalho->addWidget(lblVencimento);
    g->addLayout(cabecalho, 0, 0, 1, 6);

    // The two arrays run in parallel, and their order matters: the tests for c >= 3 below take the
    // last two entries, ISENTAS and OUTRAS, as the ones that depend on the tax. A new column needs
    // both arrays, the loop bounds and those tests changed together.
    const char *const sufixos[] = {"VLRCONTABIL", "BC", "IMPOSTO", "ISENTAS", "OUTRAS"};
    const char *const titulos[] = {"Valor Contabíl", "Base Cálculo", "Valor Imposto", "Isentas", "Outras"};
    for (int c = 0; c < 5; ++c) {
        QLabel *t = rotulo(QString::fromUtf8(titulos[c]));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The headings join isentasOutras_ along with their figures, so that a hidden column
        // leaves no title behind. The list ends up with two headings and two figures for each of
        // the three rows, eight widgets.
        if (c >= 3) {
            t->setObjectName(c == 3 ? QStringLiteral("lblIsentas") : QStringLiteral("lblOutras"));
            isentasOutras_ << t;
        }
        g->addWidget(t, 1, c + 1);
    }
    const std::pair<const char *, const char *> linhas[] = {
        {"Entradas", "ENTRADA_"}, {"Saidas", "SAIDA_"}, {"Serviços", "SERVICO_"}};
    // Grid row 0 holds the tax's heading and row 1 the column titles, so the figures start at row
    // 2. After the three rows linha is 5, where the two lists below begin.
    int linha = 2;
    for (const auto &[titulo, prefixo] : linhas) {
        g->addWidget(rotulo(QString::fromUtf8(titulo)), linha, 0);
        for (int c = 0; c < 5; ++c) {
            QLabel *v = valor(campo(prefixo, sufixos[c]));
            if (c >= 3)
                isentasOutras_ << v;
            g->addWidget(v, linha, c + 1);
        }
        ++linha;
    }
    const std::pair<const char *, const char *> esquerda[] = {
        {"Outros Créditos", "OUTROS_CREDITOS"}, {"Estorno Débitos", "ESTORNO_DEBITOS"},
        {"Outras Deduções", "OUTRAS_DEDUCOES"}};
    const std::pair<const char *, const char *> direita[] = {
        {"Outros Débitos", "OUTROS_DEBITOS"},
        {"Estorno Créditos", "ESTORNO_CREDITOS"},
        {"Outros Acréscimos", "OUTROS_ACRESCIMOS"},
        {"Saldo Anterior", "SALDO_ANTERIOR"},
        {"Devedor No Periodo", "DEVEDOR_PERIODO"},
        {"Credor No Periodo", "CREDOR_PERIODO"},
        {"Devedor Final", "DEVEDOR_FINAL"},
        {"Credor Final", "CREDOR_FINAL"},
        {"Valor a Recolher Extra Apuração", "EXTRA_APURACAO"}};
    // Both lists start at the same row and advance on their own counters: the left one fills rows
    // 5 to 7 in columns 0 and 1, the right one rows 5 to 13 in columns 3 to 5.
    int e = linha;
    for (const auto &[titulo, coluna] : esquerda) {
        g->addWidget(rotulo(QString::fromUtf8(titulo)), e, 0);
        g->addWidget(valor(QString::fromLatin1(coluna)), e++, 1);
    }
    int d = linha;
    for (const auto &[titulo, coluna] : direita) {
        // The title spans columns 3 and 4, which leaves column 5 to the figure, under the Outras
        // figures of the rows above.
        g->addWidget(rotulo(QString::fromUtf8(titulo)), d, 3, 1, 2, Qt::AlignRight);
        g->addWidget(valor(QString::fromLatin1(coluna)), d++, 5);
    }
    root->addWidget(painel);
    root->addWidget(sb);
    resize(800, 560);

    connect(cmdProcessar, &QPushButton::clicked, this, &TfrmApuracao::ProcessarImpostos);
    connect(cmdImposto, &QPushButton::clicked, this, &TfrmApuracao::CadastroImposto);
    connect(cmdCompetencia, &QPushButton::clicked, this, &TfrmApuracao::SelecionarCompetencia);
    // The lambda drops the clicked index; the handler works from the current record of IMPOSTO
    // instead.
    connect(dbgImposto, &QAbstractItemView::doubleClicked, this, [this] { dbgImpostoDblClick(); });
    connect(dsImposto, &DataSource::dataChanged, this, &TfrmApuracao::MostrarIsentasOutras);
    connect(DS_APURACAO, &DataSource::dataChanged, this, &TfrmApuracao::MostrarApuracao);
}

void TfrmApuracao::FormShow()
{
    Form::FormShow();
    // The edits are filled before AbrirApuracao, which reads the month and year from them.
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    AbrirApuracao(0); // nothing shown until the month is chosen
    MostrarIsentasOutras();
    txtMes->setFocus();
}

// Returns true for a key handled here, which keeps it from the base form. Enter in the year has to
// be caught before Form::FormKeyDown, since it loads the month; Enter in any other control goes on
// to the base.
bool TfrmApuracao::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtAno) {
        txtAnoKeyPress();
        return true;
    }
    if (e->key() == Qt::Key_Escape && focusWidget() == dbgImposto) {
        txtMes->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        // popup takes screen coordinates and returns at once; the chosen action runs later through
        // its own lambda.
        MNUFerramentas->popup(QPoint(500, 120));
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmApuracao::txtAnoKeyPress()
{
    // The month goes in as a number, 0 when it is not one, and the year as typed text. A refused
    // entry returns before anything is assigned, so the working period, the list and the panel
    // stay as they were.
    const std::optional<Competencia> c = CalcularCompetencia(numeroDigitado(txtMes), txtAno->text());
    if (!c) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        txtMes->setFocus();
        return;
    }
    DataInicial = c->dataInicial;
    DataFinal = c->dataFinal;
    const int mes = c->mes.toInt(), ano = c->ano.toInt();
    // The values are given in the order in which the parameters appear in the SQL: EMPRESA,
    // EMPRESA_APURACAO, MES, ANO. The company therefore stands twice.
    AbrirConsulta(SQL_IMPOSTO, IMPOSTO, {EmpresaAtual, EmpresaAtual, mes, ano});
    // The panel opens on tax 1 (ICMS) whatever row the list starts on; if the month has no ICMS
    // row, the panel is blank.
    AbrirApuracao(1);
    MostrarIsentasOutras();
    // Enabling comes first because Qt does not give the focus to a disabled widget.
    dbgImposto->setEnabled(true);
    dbgImposto->setFocus();
}

void TfrmApuracao::dbgImpostoDblClick()
{
    // Without a current row there is no CODIGO to read.
    if (!IMPOSTO.Active() || IMPOSTO.IsEmpty())
        return;
    // A local object, so that it lasts until the assessment has been opened and painted.
    AguardeProcessando aguarde;
    AbrirApuracao(int(IMPOSTO.FieldByName(QStringLiteral("CODIGO")).AsInteger()));
}

// Opens the shared dataset for one tax of the working company, then paints the panel directly
// instead of relying on the data source's signal.
void TfrmApuracao::AbrirApuracao(int imposto)
{
    AbrirConsulta(DMEscrita->SQL_APURACAO, DMEscrita->APURACAO,
                  {EmpresaAtual, numeroDigitado(txtMes), numeroDigitado(txtAno), imposto});
    MostrarApuracao();
}

void TfrmApuracao::MostrarApuracao()
{
    ClientDataSet &a = DMEscrita->APURACAO;
    // A closed or empty dataset blanks every label, so no figure of the tax shown before remains.
    // The flag also keeps FieldByName from being called when there is no row.
    const bool vazio = !a.Active() || a.IsEmpty();
    const auto texto = [&](const char *coluna) {
        return vazio ? QString() : a.FieldByName(QString::fromLatin1(coluna)).AsString();
    };
    lblImposto->setText(texto("IMPOSTO"));
    lblNome->setText(texto("IMPOSTO_NOME"));
    lblPeriodicidade->setText(texto("IMPOSTO_PERIODICIDADE"));
    lblVencimento->setText(texto("IMPOSTO_VENCIMENTO"));
    // The key of each entry is both the label's column and the field to read, so a figure added
    // through valor in the constructor is painted here without further code.
    for (auto it = valores_.cbegin(); it != valores_.cend(); ++it)
        it.value()->setText(vazio ? QString()
                                  : FormatFloat(QString::fromLatin1(kMascaraApuracao),
                                                a.FieldByName(it.key()).AsDecimal()));
}

void TfrmApuracao::MostrarIsentasOutras()
{
    // The order of the tests matters: the field is read only when the list is open and has a row.
    // With no list the result is false and the widgets are hidden.
    const bool icms = IMPOSTO.Active() && !IMPOSTO.IsEmpty() &&
                      IMPOSTO.FieldByName(QStringLiteral("CODIGO")).AsInteger() == 1;
    for (QWidget *w : isentasOutras_)
        w->setVisible(icms);
}

void TfrmApuracao::ProcessarImpostos() { AbrirFormulario(QStringLiteral("TfrmProcessarImposto")); }

void TfrmApuracao::CadastroImposto() { AbrirFormulario(QStringLiteral("TfrmCadImposto")); }

void TfrmApuracao::SelecionarCompetencia()
{
    AbrirFormulario(QStringLiteral("TfrmCompetencia"));
    // Only the edits are refilled; the focus on the month leads the user on to Enter in the year,
    // which does the loading.
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    txtMes->setFocus();
}

// The screen can be opened by name once this has run; the name must match the text given to
// AbrirFormulario.
[[gnu::cold]] void RegistrarApuracao()
{
    FormRegistry::registrar(QStringLiteral("TfrmApuracao"), [] { return new TfrmApuracao; });
}

/*
 * Lets the user find certificate entries by due date and maintain them one at a time. The search
 * runs its query for the working company, and hands the chosen entry number back as text in
 * RetornoPesquisa, which the register converts and loads. The register is mostly described by the
 * data in definicao(), with its base class working on the datasets of DMCertificado. Both forms
 * keep to the current company: the search by its SQL, the register by testing a typed number
 * before loading it and by stamping new entries.
 */
#include "certificate_forms.h"

#include "certificate_report.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/colors.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/edit_mask.h"

#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Shared by the due-date filter, which converts it to a Qt mask through EditMask, and by the
// register's date fields, which take it as it stands.
const QString MascaraData = QStringLiteral("!99/99/9999;1;_");

QString contagem(int n) { return QStringLiteral("%1 Registro(s) ").arg(n); }

// the searches of F1 in the register, by control
const BuscaCampo Buscas[] = {{"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true},
                             {"dbParceiro", "TPESQUISA_CLIENTE", "PARCEIRO", true},
                             {"dbEscritorio", "TPESQUISA_CLIENTE", "ESCRITORIO", true}};

} // namespace

// ---------------------------------------------------------------- search

TPESQUISA_CERTIFICADO::TPESQUISA_CERTIFICADO(QWidget *parent)
    : Form(parent), DSP_PESQUISA(&SQL_PESQUISA), PESQUISA(&DSP_PESQUISA)
{
    setObjectName(QStringLiteral("TPESQUISA_CERTIFICADO"));
    setCaption(QStringLiteral("Certificado Digital"));
    setKeyPreview(true);
    SQL_PESQUISA.setConnection(&VIVudorov->CONEXAO);
    // CLIENTE is joined three times, as CL, P and E, because customer, partner and office are all
    // rows of that table. BETWEEN takes in both ends, so a filter from 01/03 to 31/03 also lists
    // entries due on those two days. The latest due date comes first, and equal dates follow the
    // entry number.
    SQL_PESQUISA.setSQL(QStringLiteral(
        "SELECT C.LANCAMENTO, C.CLIENTE, CL.RAZAO AS CLIENTE_NOME, CL.PESSOA, CL.CNPJ, CL.CPF, CL.EMAIL, CL.DDD, "
        "CL.FONEI, CL.FONEII, CL.FONEIII, C.EMISSAO, C.VENCIMENTO, C.TIPO, C.PARCEIRO, P.RAZAO AS PARCEIRO_NOME, "
        "C.ESCRITORIO, E.RAZAO AS ESCRITORIO_NOME, C.ANOTACAO FROM CERTIFICADO C "
        "JOIN CLIENTE CL ON CL.CLIENTE = C.CLIENTE JOIN CLIENTE P ON P.CLIENTE = C.PARCEIRO "
        "JOIN CLIENTE E ON E.CLIENTE = C.ESCRITORIO "
        "WHERE C.EMPRESA = :EMPRESA AND C.VENCIMENTO BETWEEN :INICIO AND :FIM ORDER BY C.VENCIMENTO DESC, C.LANCAMENTO"));
    PESQUISA.Name = QStringLiteral("PESQUISA");
    DataSource_ = new DataSource(&PESQUISA, this);

    auto *l = new QVBoxLayout(this);
    auto *filtro = new QHBoxLayout;
    const QString mascara = EditMask(MascaraData).qtInputMask();
    txtVencimento = new QLineEdit(this);
    txtVencimento->setObjectName(QStringLiteral("txtVencimento"));
    txtVencimento->setInputMask(mascara);
    txtVencimentoFinal = new QLineEdit(this);
    txtVencimentoFinal->setObjectName(QStringLiteral("txtVencimentoFinal"));
    txtVencimentoFinal->setInputMask(mascara);
    cmdFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    cmdFiltrar->setObjectName(QStringLiteral("cmdFiltrar"));
    // In a dialog, Qt lets an auto-default button answer Enter; here Enter must keep the meaning
    // FormKeyDown gives it.
    cmdFiltrar->setAutoDefault(false);
    filtro->addWidget(new QLabel(QStringLiteral("Vencimento"), this));
    filtro->addWidget(txtVencimento);
    filtro->addWidget(new QLabel(QStringLiteral("a"), this));
    filtro->addWidget(txtVencimentoFinal);
    filtro->addWidget(cmdFiltrar);
    filtro->addStretch();
    l->addLayout(filtro);

    dbgPesquisa = new DBGrid(QStringLiteral("dbgPesquisa"), DataSource_, this);
    dbgPesquisa->setColumns({{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 60},
                             {QStringLiteral("CLIENTE_NOME"), QStringLiteral("Nome"), 260},
                             {QStringLiteral("PESSOA"), QStringLiteral("Pessoa"), 50},
                             {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130},
                             {QStringLiteral("CPF"), QStringLiteral("CPF"), 110},
                             {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40},
                             {QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
                             {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), 80},
                             {QStringLiteral("DDD"), QStringLiteral("DDD"), 40},
                             {QStringLiteral("FONEI"), QStringLiteral("Fone"), 80},
                             {QStringLiteral("FONEII"), QStringLiteral("Fone"), 80},
                             {QStringLiteral("FONEIII"), QStringLiteral("Fone"), 80},
                             {QStringLiteral("EMAIL"), QStringLiteral("e-mail"), 200}});
    dbgPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPesquisa->setEvenRowColor(StringToColor(QStringLiteral("clMoneyGreen")));
    l->addWidget(dbgPesquisa, 1);

    auto *nomes = new QGridLayout;
    // Partner, office and note have no grid column; these controls share the grid's data source
    // and so show them for its current row.
    lblParceiro = new DBText(QStringLiteral("lblParceiro"), DataSource_, QStringLiteral("PARCEIRO_NOME"), this);
    lblEscritorio = new DBText(QStringLiteral("lblEscritorio"), DataSource_, QStringLiteral("ESCRITORIO_NOME"), this);
    mAnotacao = new DBMemo(QStringLiteral("mAnotacao"), DataSource_, QStringLiteral("ANOTACAO"), this);
    mAnotacao->setControlReadOnly(true);
    mAnotacao->setReadOnly(true);
    // Keeps Tab and mouse clicks from moving the focus into the note, which is for reading only.
    mAnotacao->setFocusPolicy(Qt::NoFocus);
    mAnotacao->setMaximumHeight(70);
    nomes->addWidget(new QLabel(QStringLiteral("Parceiro"), this), 0, 0);
    nomes->addWidget(lblParceiro, 0, 1);
    nomes->addWidget(new QLabel(QStringLiteral("Escritório"), this), 1, 0);
    nomes->addWidget(lblEscritorio, 1, 1);
    nomes->addWidget(new QLabel(QStringLiteral("Anotação"), this), 2, 0);
    nomes->addWidget(mAnotacao, 2, 1);
    l->addLayout(nomes);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    l->addWidget(SB);

    connect(cmdFiltrar, &QPushButton::clicked, this, [this] { cmdFiltrarClick(); });
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { Escolher(); });
    resize(900, 520);
}

// Clears what an earlier showing may have left: the result text, so an old choice is not taken for
// a new one, and the open rows, so nothing can be picked before filtering. The typed dates are not
// reset here.
void TPESQUISA_CERTIFICADO::FormShow()
{
    RetornoPesquisa.clear();
    PESQUISA.Close();
    SB->showMessage(contagem(0));
    txtVencimento->setFocus();
    Form::FormShow();
}

// Runs from the button and from Enter in the final date. The dataset is closed before the
// parameters change and opened again afterwards, so the rows and the count in the status bar
// belong to the new period.
void TPESQUISA_CERTIFICADO::cmdFiltrarClick()
{
    const QDate inicio = DataDigitada(txtVencimento->text());
    const QDate fim = DataDigitada(txtVencimentoFinal->text());
    PESQUISA.Close();
    SQL_PESQUISA.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    SQL_PESQUISA.setParam(QStringLiteral("INICIO"), inicio);
    SQL_PESQUISA.setParam(QStringLiteral("FIM"), fim);
    PESQUISA.Open();
    SB->showMessage(contagem(PESQUISA.RecordCount()));
    // With rows found, the focus goes to the grid, where the next Enter picks one. With none, it
    // stays where it was, so the dates can be typed again.
    if (!PESQUISA.IsEmpty())
        dbgPesquisa->setFocus();
}

// Reached by a double click or by Enter in the grid. The guard covers both the state before the
// first filter, when the dataset is closed, and a filter that found nothing; in either case the
// form stays open.
void TPESQUISA_CERTIFICADO::Escolher()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty()) {
        Dialogs::Information(QStringLiteral("Nenhum registro selecionado !"));
        return;
    }
    // The number travels as text: entry 1523 becomes "1523" and the register turns it back with
    // toLongLong. It is stored before the modal result that ends the search.
    RetornoPesquisa = PESQUISA.FieldByName(QStringLiteral("LANCAMENTO")).AsString();
    setModalResult(mrOk);
}

bool TPESQUISA_CERTIFICADO::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    // An empty result is how the register knows that nothing was chosen, so it is cleared before
    // closing.
    case Qt::Key_Escape:
        RetornoPesquisa.clear();
        Close();
        return true;
    // Enter depends on the focus: in the grid it picks the row, in the final date it filters, and
    // elsewhere it moves to the next control. From the first date, two presses therefore reach the
    // final date and run the filter.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == dbgPesquisa) {
            Escolher();
            return true;
        }
        if (focusWidget() == txtVencimentoFinal) {
            cmdFiltrarClick();
            return true;
        }
        SelectNext(true);
        return true;
    default:
        return Form::FormKeyDown(e);
    }
}

// ---------------------------------------------------------------- register

DefinicaoCadastro TfrmCertificado::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCertificado");
    d.titulo = QStringLiteral("Manutenção Certificado Digital");
    d.tabela = QStringLiteral("CERTIFICADO");
    d.chave = {QStringLiteral("LANCAMENTO")};
    d.campoNome = QStringLiteral("CLIENTE");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
        return c;
    };
    // the names are calculated fields: shown in panels of the register's own
    auto nome = [](const char *painel) {
        CampoCadastro c{QString::fromLatin1(painel), QString(), QString(), 360};
        // Marks a panel without a column, which the constructor fills with the calculated name.
        c.proprio = true;
        return c;
    };
    CampoCadastro data = campo("dbData", "DATA", QStringLiteral("Data"), 90);
    // The user cannot type this date; NovoRegistro fills it with the current day.
    data.somenteLeitura = true;
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", QStringLiteral("Emissão"), 90);
    emissao.mascara = MascaraData;
    CampoCadastro vencimento = campo("dbVencimento", "VENCIMENTO", QStringLiteral("Vencimento"), 90);
    vencimento.mascara = MascaraData;
    CampoCadastro tipo = campo("dbTipo", "TIPO", QStringLiteral("Tipo"), 60);
    tipo.itens = {QStringLiteral("A1"), QStringLiteral("A3")};
    // Matches the two characters of "A1" and "A3"; check it when adding a longer choice.
    tipo.tamanhoValor = 2;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 0);
    anotacao.linhas = 5;
    anotacao.maiusculas = false;
    CampoCadastro cliente = campo("dbCliente", "CLIENTE", QStringLiteral("Cliente"), 80);
    CampoCadastro parceiro = campo("dbParceiro", "PARCEIRO", QStringLiteral("Parceiro"), 80);
    CampoCadastro escritorio = campo("dbEscritorio", "ESCRITORIO", QStringLiteral("Escritório"), 80);
    // The loop changes the three variables through pointers, so it must run before d.campos copies
    // them; a hint set later would not reach the form. These are the same controls that Buscas
    // lists for F1.
    for (CampoCadastro *c : {&cliente, &parceiro, &escritorio})
        c->dica = QStringLiteral("Pressione [F1]");
    // Each name panel comes right after the code it describes, for instance pnlNomeCliente after
    // dbCliente.
    d.campos = {campo("dbLancamento", "LANCAMENTO", QStringLiteral("Lançamento"), 80),
                data,
                cliente,
                nome("pnlNomeCliente"),
                parceiro,
                nome("pnlNomeParceiro"),
                escritorio,
                nome("pnlNomeEscritorio"),
                emissao,
                vencimento,
                tipo,
                campo("dbProtocolo", "PROTOCOLO", QStringLiteral("Protocolo"), 140),
                anotacao};
    d.focoNovo = QStringLiteral("dbCliente");
    d.comImprimir = true;
    return d;
}

// ModuloCertificado must stand before CadastroBase in the class's list of bases, since that order,
// not the one written here, decides construction. CadastroBase receives references to the datasets
// in DMCertificado, which must already exist by then and are destroyed only after it.
TfrmCertificado::TfrmCertificado(QWidget *parent)
    : ModuloCertificado(), CadastroBase(definicao(), DMCertificado.SQL_CERTIFICADO, DMCertificado.CERTIFICADO, parent)
{
    // The panel names must equal those in definicao() and the field names those of the calculated
    // fields in TDMCertificado. They are plain strings, so the compiler will not notice a
    // mismatch.
    const struct {
        const char *painel, *controle, *campo;
    } nomes[] = {{"pnlNomeCliente", "dbNomeCliente", "NOME_CLIENTE"},
                 {"pnlNomeParceiro", "dbNomeParceiro", "NOME_PARCEIRO"},
                 {"pnlNomeEscritorio", "dbNomeEscritorio", "NOME_ESCRITORIO"}};
    for (const auto &n : nomes)
        ColocarNoPainel(QString::fromLatin1(n.painel),
                        new DBText(QString::fromLatin1(n.controle), DATASOURCE, QString::fromLatin1(n.campo), this));
}

// EMPRESA is what both the search and DaEmpresa test, so an entry saved without it would not be
// found again from this company. User and terminal names are cut to 20 characters.
void TfrmCertificado::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    dados.FieldByName(QStringLiteral("DATA")).setAsDate(QDate::currentDate());
    dados.FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual.left(20));
    dados.FieldByName(QStringLiteral("TERMINAL")).setAsString(NomeTerminal.left(20));
}

// Deliberately empty, so the base class's stamping does not run; USUARIO and TERMINAL get their
// values from NovoRegistro when an entry is created.
void TfrmCertificado::CarimbarAuditoria(ClientDataSet &) {}

// Loads the entry whose number was typed. Empty or non-numeric text leaves ok false and the record
// on show untouched. If 57 belongs to another company, or does not exist, DaEmpresa is false and 0
// is loaded in its place.
void TfrmCertificado::carregarDigitado()
{
    auto *edit = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbLancamento")));
    bool ok = false;
    const long long numero = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
    if (!ok)
        return;
    // A change in progress is dropped before another entry is loaded over it.
    if (Dados().State() == DataSetState::Edit)
        Dados().Cancel();
    // another company's entry is not shown
    Carregar(DMCertificado.DaEmpresa(numero, EmpresaAtual) ? numero : 0);
}

bool TfrmCertificado::FormKeyDown(QKeyEvent *e)
{
    const int k = e->key();
    // While inserting, Enter in the number field is left to the base class, as the new record must
    // not be replaced by a load.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && focusWidget() == controle(QStringLiteral("dbLancamento")) &&
        Dados().State() != DataSetState::Insert) {
        carregarDigitado();
        // Calls Form directly, passing over CadastroBase, so the register's own key handling does
        // not act on the same Enter.
        return Form::FormKeyDown(e);
    }
    // The tests run left to right, so no search opens unless the record is being edited. When
    // BuscarNoCampo returns false, F1 goes on to the base class.
    if (k == Qt::Key_F1 && editando() && BuscarNoCampo(*this, Buscas))
        return true;
    return CadastroBase::FormKeyDown(e);
}

void TfrmCertificado::AbrirPesquisa()
{
    // The leading :: is required, because this method hides the free function of the same name.
    // The search lists only the current company's entries, so its choice is loaded without asking
    // DaEmpresa.
    const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CERTIFICADO"));
    if (!escolha.isEmpty())
        Carregar(escolha.toLongLong());
}

// The report form is found by its class name as text, so renaming that class means changing this
// string too.
void TfrmCertificado::Listagem() { AbrirFormulario(QStringLiteral("TRelCertificado")); }

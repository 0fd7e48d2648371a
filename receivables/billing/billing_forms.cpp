/*
 * Bills the working company's customers whose COBRANCA is 'S': one form edits their terms, two
 * lists share a base that runs the batch jobs, and a last window mails the slips. The grids show
 * datasets opened on screen, while the batch jobs read their customers and instalments again from
 * the database, so the two can differ if data changed in between. Forms hand over the current
 * customer, title and order through shared variables such as ClienteSelecionado, which have to be
 * set before the next form opens. Constructors set up the controls, and FormShow loads the data
 * they start with.
 */
#include "billing_forms.h"

#include "billing_prints.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/datasource.h"
#include "core/data/dberror.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/ui/progress_window.h"
#include "receivables/slips/slip_preparation.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace
{


QLabel *painel(const char *nome, QWidget *pai, int largura = 200)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}

QLineEdit *edicao(const char *nome, QWidget *pai, const QString &texto = {})
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// A missing column and a null value both come back as an empty string, so callers need no check of
// their own. The const_cast is there only so that FindField can be called on a const reference;
// nothing is changed through it.
QString textoDe(const ClientDataSet &ds, const char *campo)
{
    const Field *f = const_cast<ClientDataSet &>(ds).FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// ---------------------------------------------------------------- TCADCOBRANCA

DefinicaoCadastro TCADCOBRANCA::definicao()
{
    // The form edits billing columns of rows that already exist in CLIENTE, which is why inclusion
    // and exclusion are switched off and the code is typed to load a customer rather than
    // generated.
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCOBRANCA");
    d.titulo = QStringLiteral("MANUTENÇÃO DE COBRANÇA BANCÁRIA");
    d.tabela = QStringLiteral("CLIENTE");
    d.chave = {QStringLiteral("CLIENTE")};
    d.campoNome = QStringLiteral("RAZAO");
    d.codigo = ModoCodigo::Digitado;
    d.comIncluirExcluir = false;
    d.comImprimir = false;
    d.aplicaDireitos = false;
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbCobranca");
    d.teclas = {QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F7 - Consultar"), QStringLiteral("F9 - Sair")};
    // Shortens the field list below. A field with a list of choices keeps a one-character value
    // unless told otherwise: "Sim" is held as "S", which is the value Validar compares and the
    // customer query filters on.
    auto campo = [](const char *controle, const char *coluna, const char *rotulo, int largura,
                    const QStringList &itens = {}, int tamanhoValor = 1) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
        c.itens = itens;
        c.tamanhoValor = tamanhoValor;
        return c;
    };
    CampoCadastro codigo = campo("dbCodigo", "CLIENTE", "Cliente", 80);
    codigo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro banco = campo("dbBanco", "COBRANCA_BANCO", "Cobrança no banco", 80);
    banco.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro inicio = campo("dbInicioAtividade", "EMPRESA_INICIO_ATIVIDADE", "Data inicio Atividade", 90);
    inicio.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro sistema = campo("dbSistema", "SISTEMA", "Sistema", 200);
    sistema.novaColuna = true;
    d.campos = {codigo,
                SoExibe(campo("dbRazao", "RAZAO", "", 360)),
                campo("dbCobranca", "COBRANCA", "Emitir cobrança", 80, {QStringLiteral("Sim"), QStringLiteral("Não")}),
                NaoNegativo(campo("dbValor", "COBRANCA_VALOR", "Valor Contratado", 110)),
                campo("dbDia", "COBRANCA_DIA", "Dia de vencimento", 60),
                banco,
                PainelProprio(QStringLiteral("pnlNomeBanco")),
                NaoNegativo(campo("dbDesconto", "COBRANCA_DESCONTO", "Desconto até o vencimento", 110)),
                sistema,
                NaoNegativo(campo("dbFaturamento", "EMPRESA_FATURAMENO_ANUAL", "Faturamento Anual", 130)),
                NaoNegativo(campo("dbColaboradores", "EMPRESA_NUMERO_COLABORADOR", "Número Colaboradores", 80)),
                campo("dbPorte", "EMPRESA_PORTE", "Porte Empresa", 140,
                      {QStringLiteral("1 - Pequeno"), QStringLiteral("2 - Médio"), QStringLiteral("3 - Grande")}, 10),
                NaoNegativo(campo("dbQtdCNPJ", "EMPRESA_QTD_CNPJ", "Quantidade CNPJ", 80)),
                campo("dbEnquadramento", "EMPRESA_ENQUADRAMENTO", "Enquadramento Tributário", 160,
                      {QStringLiteral("1 - Simples"), QStringLiteral("2 - Presumido"), QStringLiteral("3 - Lucro Real")},
                      20),
                inicio};
    return d;
}

TCADCOBRANCA::TCADCOBRANCA(Connection *conexao, QWidget *parent)
    : CadastroBase(definicao(), &ConexaoDoFormulario(conexao), parent), conn_(ConexaoDoFormulario(conexao))
{
    // NOME_BANCO exists only in the dataset, not in CLIENTE. It is worked out from COBRANCA_BANCO
    // whenever the dataset recalculates, so the name follows the code while the user is still
    // editing.
    Dados().AddCalculatedField(QStringLiteral("NOME_BANCO"), FieldType::String, 50);
    Dados().OnCalcFields = [this](ClientDataSet &ds) {
        const Field &b = ds.FieldByName(QStringLiteral("COBRANCA_BANCO"));
        QString nome;
        // A null or zero code means no bank and runs no query. A code that finds no row in BANCO
        // also leaves the name empty, so a wrong number shows up as a blank panel.
        if (!b.IsNull() && b.AsInteger() != 0) {
            ::Query q(&conn_);
            q.setSQL(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"));
            if (AbrirConsultaSQL(q, {b.AsInteger()}))
                nome = dbvalue::toString(q.value(QStringLiteral("NOME"))).trimmed();
        }
        // Cut to the 50 characters the calculated field was declared with; the two numbers have to
        // change together.
        ds.FieldByName(QStringLiteral("NOME_BANCO")).setAsString(nome.left(50));
    };
    auto *nome = new DBText(QStringLiteral("dbNomeBanco"), DATASOURCE, QStringLiteral("NOME_BANCO"), this);
    nome->setFrameShape(QFrame::StyledPanel);
    nome->setMinimumWidth(260);
    // The definition reserves pnlNomeBanco with PainelProprio, right after the bank code; the name
    // here must match that one for the text to land there.
    ColocarNoPainel(QStringLiteral("pnlNomeBanco"), nome);
}

void TCADCOBRANCA::FormShow()
{
    CadastroBase::FormShow();
    // the customer the calling form has on show, if any
    Carregar(ClienteSelecionado);
}

// The bank is required whatever the value of COBRANCA, while the due day is checked only for
// customers that are billed. Each refusal puts the focus on the field at fault and returns false,
// so only the first problem found is reported.
bool TCADCOBRANCA::Validar()
{
    ClientDataSet &d = Dados();
    const Field &banco = d.FieldByName(QStringLiteral("COBRANCA_BANCO"));
    if (banco.IsNull() || banco.AsInteger() == 0) {
        Dialogs::Information(QStringLiteral("Informe o Código do Banco !!!"));
        focar(QStringLiteral("dbBanco"));
        return false;
    }
    const Field &dia = d.FieldByName(QStringLiteral("COBRANCA_DIA"));
    // Null is tested before the number is read. Days 1 and 31 pass, 0 and 32 are refused; the day
    // is not compared with the length of a particular month.
    if (d.FieldByName(QStringLiteral("COBRANCA")).AsString() == QLatin1String("S") &&
        (dia.IsNull() || dia.AsInteger() < 1 || dia.AsInteger() > 31)) {
        Dialogs::Information(QStringLiteral("Informe o dia de vencimento, de 1 a 31 !!!"));
        focar(QStringLiteral("dbDia"));
        return false;
    }
    return true;
}

// An empty answer means the search closed without a pick, and the customer on show then stays as
// it is.
void TCADCOBRANCA::AbrirPesquisa()
{
    AbrirFormulario(QStringLiteral("TPESQUISA_CLIENTE"));
    const QString pick = RespostaPesquisa();
    if (!pick.isEmpty())
        Carregar(pick.toInt());
}

bool TCADCOBRANCA::FormKeyDown(QKeyEvent *e)
{
    // What F1 does depends on the focused control and on the form's state. The customer search
    // loads another row, so it is allowed only outside editing; the bank search fills a column of
    // the current row, so it needs editing. F1 counts as handled even when neither applies, and
    // does not reach the base class.
    if (e->key() == Qt::Key_F1) {
        QWidget *foco = focusWidget();
        const QString nome = foco ? foco->objectName() : QString();
        if (nome == QLatin1String("dbCodigo") && !editando()) {
            AbrirPesquisa();
        } else if (nome == QLatin1String("dbBanco") && editando()) {
            static const BuscaCampo banco[] = {{"dbBanco", "TPESQUISA_BANCO", "COBRANCA_BANCO", false}};
            BuscarNoCampo(*this, banco);
        }
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- the customer list

ListaClientesCobranca::ListaClientesCobranca(const QString &classe, const QString &titulo, OrdemClientesCobranca ordem,
                                             Connection *conexao, QWidget *parent)
    : Form(parent), SQL_CLIENTE(&ConexaoDoFormulario(conexao)), DSP_CLIENTE(&SQL_CLIENTE), CLIENTE(&DSP_CLIENTE), ordem_(ordem),
      conn_(ConexaoDoFormulario(conexao))
{
    // The query, its provider and the client dataset are linked by address in the initialiser
    // list, each to the one before it. The sort column is put into the SQL as text because a
    // column name cannot be a bound parameter; it comes from a fixed choice of two, and C.CLIENTE
    // settles the order of customers with equal names.
    setObjectName(classe);
    setCaption(titulo);
    setNavigationKeys(true);
    // the working company's customers with billing terms
    SQL_CLIENTE.setSQL(
        QStringLiteral("SELECT C.CLIENTE, C.PESSOA, C.SISTEMA, C.FANTASIA, C.CNPJ, C.RAZAO, C.ENDERECO, C.BAIRRO, "
                       "C.CEP, CI.DESCRICAO AS CIDADE, CI.UF, C.FONEI, C.COBRANCA_VALOR, C.COBRANCA_DESCONTO, "
                       "C.COBRANCA_DIA, C.COBRANCA_BANCO, C.EMAIL, B.NOME AS NOME_BANCO FROM CLIENTE C "
                       "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE LEFT JOIN BANCO B ON B.BANCO = C.COBRANCA_BANCO "
                       "WHERE C.EMPRESA = :EMPRESA AND C.COBRANCA = 'S' ORDER BY %1, C.CLIENTE")
            .arg(ordem == OrdemClientesCobranca::Razao ? QStringLiteral("C.RAZAO") : QStringLiteral("C.FANTASIA")));
    CLIENTE.Name = QStringLiteral("CLIENTE");
    DS_CLIENTE = new DataSource(&CLIENTE, this);
    dbgCliente = new DBGrid(QStringLiteral("dbgCliente"), DS_CLIENTE, this);
    dbgCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The address panels are created here without a layout; each derived form places them in its
    // own arrangement.
    lblEndereco = painel("lblEndereco", this, 260);
    lblBairro = painel("lblBairro", this, 160);
    lblCidade = painel("lblCidade", this, 160);
    lblCEP = painel("lblCEP", this, 90);
    // The panels are plain labels, not bound to the dataset, so they have to be refilled by hand
    // whenever the data source reports a change.
    connect(DS_CLIENTE, &DataSource::dataChanged, this, [this] { mostrarEndereco(); });
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
}

// Adds one entry to the F10 menu. The menu owns the action, and because the form is the receiver
// of the connection, the captured command is dropped together with the form.
QAction *ListaClientesCobranca::comando(const char *nome, const QString &texto, std::function<void()> f)
{
    QAction *a = MNURapido->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, std::move(f));
    return a;
}

// Binds the working company to the query's only parameter. The panels are filled right after
// opening, so they are correct for the first row, or cleared for an empty list, without depending
// on the signal.
void ListaClientesCobranca::AbrirLista()
{
    AbrirConsulta(SQL_CLIENTE, CLIENTE, {EmpresaAtual});
    mostrarEndereco();
}

void ListaClientesCobranca::mostrarEndereco()
{
    // With the dataset closed or empty the four labels are cleared, so that no address from an
    // earlier listing stays on screen.
    const bool tem = CLIENTE.Active() && !CLIENTE.IsEmpty();
    lblEndereco->setText(tem ? textoDe(CLIENTE, "ENDERECO") : QString());
    lblBairro->setText(tem ? textoDe(CLIENTE, "BAIRRO") : QString());
    lblCidade->setText(tem ? textoDe(CLIENTE, "CIDADE") : QString());
    lblCEP->setText(tem ? textoDe(CLIENTE, "CEP") : QString());
}

// Reads the customers from the database on every call, in the same order as the grid. Callers that
// need the list more than once, or need it to stay the same during a job, should keep the result
// in a local.
std::vector<ClienteCobranca> ListaClientesCobranca::Clientes() { return ListarClientesCobranca(conn_, EmpresaAtual, ordem_); }

// Takes only the code from the grid's current row and looks up the full record in a fresh list.
// The result is empty when the grid has no row, or when that code is no longer in the fresh list,
// so callers must test it. Finding one customer costs a read of the whole list.
std::optional<ClienteCobranca> ListaClientesCobranca::ClienteAtual()
{
    if (!CLIENTE.Active() || CLIENTE.IsEmpty())
        return std::nullopt;
    const int codigo = int(CLIENTE.FieldByName(QStringLiteral("CLIENTE")).AsInteger());
    for (ClienteCobranca &c : Clientes())
        if (c.cliente == codigo)
            return c;
    return std::nullopt;
}

// Runs a job under a progress window and hands its result back. The job is called directly, before
// this method returns, so callers can let their lambdas capture locals by reference.
ResultadoCobranca ListaClientesCobranca::ComProgresso(
    const QString &titulo, const std::function<ResultadoCobranca(const ProgressoImportacao &)> &passo)
{
    JanelaProgresso espera(QStringLiteral("frmProgressoCobranca"), titulo, QStringLiteral("lblLinha1"),
                           QStringLiteral("lblLinha2"), this);
    espera.lblLinha1->setText(titulo);
    espera.show();
    ResultadoCobranca r;
    try {
        // The job calls this as it advances: with 3 done of 40 the second line reads "3 de 40
        // clientes". The returned value is the way to cancel, false meaning that the user asked to
        // stop; it is up to the job to obey it.
        r = passo([&](int feitos, int total) {
            espera.lblLinha2->setText(QStringLiteral("%1 de %2 clientes").arg(feitos).arg(total));
            espera.Avancar(feitos, total);
            return !espera.Cancelado();
        });
    } catch (...) {
        // The window is finished before the exception goes on, so a message shown by an outer
        // handler does not appear with the progress still open. The bare throw keeps the
        // exception's original type, which GerarNotaFiscal relies on.
        espera.Terminar();
        throw;
    }
    espera.Terminar();
    return r;
}

// Builds a single message from the result. A cancelled run with gerados 3 and jaCobrados 2 gives
// "Operação cancelada: 3 cliente(s) gerado(s)." and then "2 cliente(s) já cobrado(s) neste mês.";
// a completed run starts with `concluido` instead and does not state how many were generated. The
// job's own warnings come last.
void ListaClientesCobranca::Relatar(const ResultadoCobranca &r, const QString &concluido)
{
    QStringList linhas;
    if (r.cancelado)
        linhas << QStringLiteral("Operação cancelada: %1 cliente(s) gerado(s).").arg(r.gerados);
    else
        linhas << concluido;
    if (r.jaCobrados > 0)
        linhas << QStringLiteral("%1 cliente(s) já cobrado(s) neste mês.").arg(r.jaCobrados);
    linhas += r.avisos;
    // Kept in the member as well as shown, so the text can still be read after the dialog closes.
    ultimoAviso = linhas.join(QLatin1Char('\n'));
    Dialogs::Information(ultimoAviso);
}

// Creates the receivables of all listed customers for one issue date. `perguntar` decides whether
// the user has to confirm first, since one of the two lists calls it without a question.
void ListaClientesCobranca::GerarContasReceber(const QDate &emissao, bool perguntar)
{
    if (perguntar && !Dialogs::Confirm(QStringLiteral("Confirma a Operação ")))
        return;
    // The parameters are checked before any customer is processed. The check returns the text of
    // what is wrong, and an empty text means the run may start.
    const QString falta = VerificarParametrosCobranca(conn_, EmpresaAtual, LerParametrosCobranca(conn_, EmpresaAtual));
    if (!falta.isEmpty()) {
        Dialogs::Warning(falta);
        return;
    }
    const auto clientes = Clientes();
    const ResultadoCobranca r = ComProgresso(QStringLiteral("Gerando o financeiro..."), [&](const ProgressoImportacao &p) {
        return GerarFinanceiroCobranca(conn_, EmpresaAtual, emissao, clientes, p);
    });
    // The last title generated becomes the selected one for other forms. If nothing was generated
    // the earlier selection is left alone, and back() is not called on an empty list.
    if (!r.documentos.empty())
        ReceberSelecionado = r.documentos.back();
    Relatar(r, QStringLiteral("Concluído !!!"));
}

bool ListaClientesCobranca::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        // popup() takes screen coordinates, so the menu opens at the same place on the screen
        // wherever the form is. It returns at once; the chosen command runs later through its
        // action.
        MNURapido->popup(QPoint(500, 120));
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- TfrmCobranca_Cliente

TfrmCobranca_Cliente::TfrmCobranca_Cliente(Connection *conexao, QWidget *parent)
    : ListaClientesCobranca(QStringLiteral("TfrmCobranca_Cliente"),
                            QStringLiteral("EMISSAO DE ETIQUETAS PARA CORRESPONDENCIA"), OrdemClientesCobranca::Fantasia,
                            conexao, parent),
      SQL_COBRANCA(&ConexaoDoFormulario(conexao)), DSP_COBRANCA(&SQL_COBRANCA), COBRANCA(&DSP_COBRANCA)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // The `false` variant of the SQL is the one by issue date and takes two parameters, company
    // and date, which AbrirCobranca supplies. The mail window also uses the `true` variant, which
    // takes a third.
    SQL_COBRANCA.setSQL(SqlParcelasCobranca(false));
    COBRANCA.Name = QStringLiteral("COBRANCA");
    DS_COBRANCA = new DataSource(&COBRANCA, this);
    dbgCliente->setColumns({{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 60},
                            {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 220},
                            {QStringLiteral("COBRANCA_DIA"), QStringLiteral("Dia"), 40},
                            {QStringLiteral("NOME_BANCO"), QStringLiteral("Cobrança Bancária"), 180},
                            {QStringLiteral("SISTEMA"), QStringLiteral("Sistema"), 120},
                            {QStringLiteral("EMAIL"), QStringLiteral("e-mail"), 200}});
    auto *root = new QVBoxLayout(this);
    root->addWidget(dbgCliente, 2);
    auto *end = new QHBoxLayout;
    for (auto [rotulo, l] : {std::pair{"Endereço", lblEndereco}, std::pair{"Bairro", lblBairro},
                             std::pair{"Cidade", lblCidade}, std::pair{"CEP", lblCEP}}) {
        end->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        end->addWidget(l, 1);
    }
    root->addLayout(end);
    auto *meio = new QHBoxLayout;
    meio->addWidget(new QLabel(QStringLiteral("Informe a Emissão"), this));
    txtEmissao = new QDateEdit(QDate::currentDate(), this);
    txtEmissao->setObjectName(QStringLiteral("txtEmissao"));
    txtEmissao->setCalendarPopup(true);
    txtEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    meio->addWidget(txtEmissao);
    meio->addStretch(1);
    cmdGerarOS = new QPushButton(QStringLiteral("Gerar OS"), this);
    cmdGerarOS->setObjectName(QStringLiteral("cmdGerarOS"));
    cmdEmail = new QPushButton(QStringLiteral("&Email"), this);
    cmdEmail->setObjectName(QStringLiteral("cmdEmail"));
    meio->addWidget(cmdGerarOS);
    meio->addWidget(cmdEmail);
    root->addLayout(meio);
    dbgCobranca = new DBGrid(QStringLiteral("dbgCobranca"), DS_COBRANCA, this);
    dbgCobranca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCobranca->setColumns({{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 60},
                             {QStringLiteral("RAZAO"), QStringLiteral("Razão Social"), 240},
                             {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 140},
                             {QStringLiteral("FATURA"), QStringLiteral("Fatura"), 70},
                             {QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 90},
                             {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), 90},
                             {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
                             {QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Desconto Até Vcto"), 110},
                             {QStringLiteral("EMAIL"), QStringLiteral("e-mail"), 200}});
    root->addWidget(dbgCobranca, 2);
    // The menu commands work on the whole list. After generating the receivables the lower grid is
    // opened again, because it shows the instalments of the same issue date.
    comando("MNUGerarFinanceiro", QStringLiteral("&C - Gerar Financeiro"),
            [this] {
                GerarContasReceber(txtEmissao->date(), true);
                AbrirCobranca();
            });
    comando("MNUGerarPDF", QStringLiteral("&D - Gerar PDF -  Boletos"), [this] { GerarPDF(); });
    // The customer under the cursor is passed on first, since the terms form loads
    // ClienteSelecionado when it shows. The list is opened again afterwards because the terms
    // edited there decide who appears in it.
    comando("MNUCadastroCobranca", QStringLiteral("&E - Cadastro Cobrança"), [this] {
        if (const auto c = ClienteAtual())
            ClienteSelecionado = c->cliente;
        AbrirFormulario(QStringLiteral("TCADCOBRANCA"));
        AbrirLista();
    });
    comando("MNUGerarNotas", QStringLiteral("&G - Gerar Notas Fiscais"), [this] { GerarNotaFiscal(); });
    // Unlike the menu commands, this button bills only the customer on the current row.
    connect(cmdGerarOS, &QPushButton::clicked, this, [this] { GerarCobranca(); });
    connect(cmdEmail, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TfrmEnviarEmail_Cobranca")); });
}

void TfrmCobranca_Cliente::FormShow()
{
    Form::FormShow();
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // it can run at each opening.
    QDir().mkpath(PastaImagensBoleto());
    AbrirLista();
    // The date goes back to today before AbrirCobranca runs, as that method reads it from the
    // control.
    txtEmissao->setDate(QDate::currentDate());
    AbrirCobranca();
}

void TfrmCobranca_Cliente::AbrirCobranca()
{
    // The values are bound by position, so they have to stay in the order in which the SQL names
    // its parameters.
    AbrirConsulta(SQL_COBRANCA, COBRANCA, {EmpresaAtual, txtEmissao->date()});
}

// Makes the slip images for the instalments of the date in txtEmissao. The slip setup is looked up
// first, by the code in the billing parameters, and without it nothing is generated.
void TfrmCobranca_Cliente::GerarPDF()
{
    const ParametrosCobranca p = LerParametrosCobranca(conexao(), EmpresaAtual);
    const auto setup = LerSetupBoleto(conexao(), EmpresaAtual, p.codigoBoleto);
    if (!setup) {
        Dialogs::Warning(QStringLiteral("Configurações do sicoob Não Encontrada !!!"));
        return;
    }
    // Read from the database by the date now in the control, not from the grid, which may still
    // show an earlier date if Enter was not pressed after changing it.
    const auto parcelas = ListarParcelasCobranca(conexao(), EmpresaAtual, txtEmissao->date());
    QStringList avisos;
    // The image job returns a plain count, so it is wrapped in a ResultadoCobranca to fit
    // ComProgresso. The result is not used afterwards: the closing message is built from `avisos`,
    // which the job fills by reference.
    ComProgresso(QStringLiteral("Gerando as imagens dos boletos..."), [&](const ProgressoImportacao &progresso) {
        ResultadoCobranca r;
        r.gerados = GerarImagensCobranca(conexao(), EmpresaAtual, parcelas, *setup, avisos, progresso);
        return r;
    });
    Dialogs::Information((QStringList{QStringLiteral("Concluído !")} + avisos).join(QLatin1Char('\n')));
}

void TfrmCobranca_Cliente::GerarNotaFiscal()
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Geraração da NFe ?")))
        return;
    const auto clientes = Clientes();
    // Date and customers are fixed before the job starts, so the whole run works on one set of
    // values even if the form's controls change meanwhile.
    const QDate emissao = txtEmissao->date();
    try {
        const ResultadoCobranca r =
            ComProgresso(QStringLiteral("Gerando as notas fiscais..."), [&](const ProgressoImportacao &progresso) {
                return GerarNotasCobranca(conexao(), EmpresaAtual, emissao, clientes, progresso);
            });
        Relatar(r, QStringLiteral("Concluido !!!"));
    } catch (const std::runtime_error &e) {
        // Database errors are passed on unchanged to the outer handler. Other runtime errors carry
        // a message for the user and are shown here as a warning; ComProgresso has already
        // finished its window by then.
        if (dynamic_cast<const DbError *>(&e))
            throw;
        Dialogs::Warning(QString::fromUtf8(e.what()));
    }
}

// Creates the service order and the title for the current customer, then opens the order. With no
// current customer it does nothing and shows no message.
void TfrmCobranca_Cliente::GerarCobranca()
{
    const auto cliente = ClienteAtual();
    if (!cliente)
        return;
    QString aviso;
    std::optional<OSCobranca> os;
    {
        // The inner block ends the waiting notice before the dialogs below appear, which is why
        // `os` and `aviso` are declared outside it.
        AguardeProcessando aguarde;
        os = GerarOSCobranca(conexao(), EmpresaAtual, txtEmissao->date(), *cliente, aviso);
    }
    if (!os) {
        Dialogs::Warning(aviso);
        return;
    }
    // Both selections are set before the service form opens, so that they already point to the new
    // order and its title.
    OSSelecionada = os->os;
    ReceberSelecionado = os->receber;
    Dialogs::Information(QStringLiteral("Concluido !!!"));
    AbrirCobranca();
    AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
}

bool TfrmCobranca_Cliente::FormKeyDown(QKeyEvent *e)
{
    // Enter in the issue date reloads the instalments and is consumed here, so it does not reach
    // the key handling of the base. Other keys go on to the shared list, where F10 opens the menu.
    if (TeclaEnter(e) && focusWidget() == txtEmissao) {
        AbrirCobranca();
        return true;
    }
    return ListaClientesCobranca::FormKeyDown(e);
}

// ---------------------------------------------------------------- TETIQUETA_CLIENTE

TETIQUETA_CLIENTE::TETIQUETA_CLIENTE(Connection *conexao, QWidget *parent)
    : ListaClientesCobranca(QStringLiteral("TETIQUETA_CLIENTE"),
                            QStringLiteral("EMISSAO DE ETIQUETAS PARA CORRESPONDENCIA"), OrdemClientesCobranca::Razao,
                            conexao, parent)
{
    dbgCliente->setColumns({{QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), 60},
                            {QStringLiteral("RAZAO"), QStringLiteral("RAZAO"), 300},
                            {QStringLiteral("COBRANCA_DIA"), QStringLiteral("DIA"), 40},
                            {QStringLiteral("COBRANCA_VALOR"), QStringLiteral("VALOR"), 90},
                            {QStringLiteral("COBRANCA_BANCO"), QStringLiteral("BANCO"), 60}});
    auto *root = new QVBoxLayout(this);
    root->addWidget(dbgCliente, 1);
    auto *end = new QFormLayout;
    end->addRow(QStringLiteral("ENDEREÇO"), lblEndereco);
    end->addRow(QStringLiteral("BAIRRO"), lblBairro);
    end->addRow(QStringLiteral("CIDADE"), lblCidade);
    end->addRow(QStringLiteral("CEP"), lblCEP);
    root->addLayout(end);
    auto *fechar = new QPushButton(QStringLiteral("&FECHAR"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    connect(fechar, &QPushButton::clicked, this, [this] { Close(); });
    root->addWidget(fechar, 0, Qt::AlignRight);
    comando("MNURemetente", QStringLiteral("&A - Emitir Etiquetas Remetente"), [this] { EmitirRemetente(); });
    comando("MNUDestinatario", QStringLiteral("&B - Emitir Etiquetas Destinatario"), [this] { EmitirDestinatario(); });
    // From this list the receivables always take today's date and start without a confirmation.
    comando("MNUGerarFinanceiro", QStringLiteral("&C - Gerar Financeiro"),
            [this] { GerarContasReceber(QDate::currentDate(), false); });
    comando("MNUEmitirBoletos", QStringLiteral("&D - Emitir Boletos"), [this] { EmitirBoletoBancario(); });
    comando("MNUCadastroCobranca", QStringLiteral("&E - Cadastro de Cobranças"), [this] {
        if (const auto c = ClienteAtual())
            ClienteSelecionado = c->cliente;
        AbrirFormulario(QStringLiteral("TCADCOBRANCA"));
        AbrirLista();
    });
}

void TETIQUETA_CLIENTE::FormShow()
{
    Form::FormShow();
    AbrirLista();
}

// Prints the company's own address, with as many labels as there are customers to bill: 40
// customers ask for 40 sender labels. If the company row is not found, the address fields stay
// empty and the labels are still requested.
void TETIQUETA_CLIENTE::EmitirRemetente()
{
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT RAZAO, ENDERECO, BAIRRO, CEP, NOME_CIDADE, UF, FONE FROM EMPRESA WHERE "
                            "EMPRESA = :EMPRESA"));
    EnderecoEtiqueta e;
    if (AbrirConsultaSQL(q, {EmpresaAtual})) {
        auto t = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
        // The values fill the structure by position, so this order must follow the order of the
        // fields in EnderecoEtiqueta.
        e = {t("RAZAO"), t("ENDERECO"), t("BAIRRO"), t("CEP"), t("NOME_CIDADE"), t("UF"), t("FONE")};
    }
    // The report is held by the form, so it outlives this method; each new print replaces the one
    // before.
    impresso_ = std::make_unique<TextReport>();
    ImprimirEtiquetasRemetente(*impresso_, e, int(Clientes().size()));
}

void TETIQUETA_CLIENTE::EmitirDestinatario()
{
    impresso_ = std::make_unique<TextReport>();
    ImprimirEtiquetasDestinatario(*impresso_, Clientes());
}

void TETIQUETA_CLIENTE::EmitirBoletoBancario()
{
    const ParametrosCobranca p = LerParametrosCobranca(conexao(), EmpresaAtual);
    impresso_ = std::make_unique<TextReport>();
    // Customers may be billed through different banks, so the slip setup is not read once in
    // advance but supplied by a callback that looks it up by bank code.
    ImprimirBoletosCobranca(*impresso_, Clientes(), QDate::currentDate(), p.juroDiario,
                            [this](int banco) { return LerSetupBoleto(conexao(), EmpresaAtual, banco); });
}

// ---------------------------------------------------------------- TfrmEnviarEmail_Cobranca

TfrmEnviarEmail_Cobranca::TfrmEnviarEmail_Cobranca(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_COBRANCA(&ConexaoDoFormulario(conexao)), DSP_COBRANCA(&SQL_COBRANCA), COBRANCA(&DSP_COBRANCA),
      conn_(ConexaoDoFormulario(conexao))
{
    // COBRANCA gets no SQL here: the text depends on whether monthly or overdue billing is chosen,
    // and cmdProcessarClick sets it just before opening.
    setObjectName(QStringLiteral("TfrmEnviarEmail_Cobranca"));
    setCaption(QStringLiteral("Cobrança"));
    setWindowState(windowState() | Qt::WindowMaximized);
    setNavigationKeys(true);
    COBRANCA.Name = QStringLiteral("COBRANCA");
    DS_COBRANCA = new DataSource(&COBRANCA, this);
    auto *root = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto *data = new QHBoxLayout;
    txtData = new QDateEdit(QDate::currentDate(), this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->addWidget(txtData);
    data->addWidget(new QLabel(QStringLiteral("Mes/Ano"), this));
    txtMes = edicao("txtMes", this);
    txtMes->setMaximumWidth(40);
    txtAno = edicao("txtAno", this);
    txtAno->setMaximumWidth(60);
    data->addWidget(txtMes);
    data->addWidget(txtAno);
    rbMensal = new QRadioButton(QStringLiteral("Cobrança Mensal"), this);
    rbMensal->setObjectName(QStringLiteral("rbMensal"));
    // The two radio buttons share a parent, so Qt keeps them exclusive; starting with one checked
    // means a mode is always chosen.
    rbMensal->setChecked(true);
    rbAtrasada = new QRadioButton(QStringLiteral("Atrasada"), this);
    rbAtrasada->setObjectName(QStringLiteral("rbAtrasada"));
    data->addWidget(rbMensal);
    data->addWidget(rbAtrasada);
    data->addStretch(1);
    f->addRow(QStringLiteral("Data Fatura"), data);
    auto *cob = new QHBoxLayout;
    txtCodigoCobranca = edicao("txtCodigoCobranca", this);
    txtCodigoCobranca->setMaximumWidth(60);
    txtCodigoCobranca->setToolTip(QStringLiteral("Pressione [F1]"));
    lblCobranca = painel("lblCobranca", this, 260);
    cob->addWidget(txtCodigoCobranca);
    cob->addWidget(lblCobranca, 1);
    f->addRow(QStringLiteral("Cobrança"), cob);
    txtDestinatario = edicao("txtDestinatario", this);
    f->addRow(QStringLiteral("Destinatário"), txtDestinatario);
    txtAssunto = edicao("txtAssunto", this, QStringLiteral("Boleto Bancário"));
    f->addRow(QStringLiteral("Assunto"), txtAssunto);
    mmensagem = new QPlainTextEdit(this);
    mmensagem->setObjectName(QStringLiteral("mmensagem"));
    mmensagem->setMaximumHeight(80);
    f->addRow(QStringLiteral("Mensagem"), mmensagem);
    auto *anexo = new QHBoxLayout;
    txtAnexo = edicao("txtAnexo", this);
    auto *escolher = new QPushButton(QStringLiteral("..."), this);
    escolher->setObjectName(QStringLiteral("cmdAnexo"));
    connect(escolher, &QPushButton::clicked, this, [this] {
        // A cancelled dialog returns an empty name, and the attachment already in the field is
        // then kept.
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Anexo"), PastaImagensBoleto());
        if (!arquivo.isEmpty())
            txtAnexo->setText(QDir::toNativeSeparators(arquivo));
    });
    anexo->addWidget(txtAnexo, 1);
    anexo->addWidget(escolher);
    f->addRow(QStringLiteral("Anexo"), anexo);
    auto *conta = new QHBoxLayout;
    txtSMTP = edicao("txtSMTP", this);
    txtUsuario = edicao("txtUsuario", this);
    txtSenha = edicao("txtSenha", this);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtPorta = edicao("txtPorta", this, QStringLiteral("465"));
    txtPorta->setMaximumWidth(60);
    for (auto [rotulo, w] : {std::pair{"SMTP", txtSMTP}, std::pair{"Conta Usuário", txtUsuario},
                             std::pair{"Senha", txtSenha}, std::pair{"Porta SMTP", txtPorta}}) {
        conta->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        conta->addWidget(w);
    }
    f->addRow(conta);
    root->addLayout(f);
    dbgCobranca = new DBGrid(QStringLiteral("dbgCobranca"), DS_COBRANCA, this);
    dbgCobranca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCobranca->setColumns({{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 60},
                             {QStringLiteral("RAZAO"), QStringLiteral("Razao Social"), 280},
                             {QStringLiteral("EMAIL"), QStringLiteral("email"), 220},
                             {QStringLiteral("SISTEMA"), QStringLiteral("Sistema"), 120}});
    // A double click only fills in the message for that row so that it can be looked at; it sends
    // nothing.
    connect(dbgCobranca, &QAbstractItemView::doubleClicked, this, [this] { PrepararMensagem(); });
    root->addWidget(dbgCobranca, 1);
    mBoleto = new QPlainTextEdit(this);
    mBoleto->setObjectName(QStringLiteral("mBoleto"));
    mBoleto->setReadOnly(true);
    mBoleto->setMaximumHeight(90);
    root->addWidget(mBoleto);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    const std::pair<const char *, const char *> nomes[] = {
        {"cmdProcessar", "Processar"}, {"cmdEnviar", "Enviar Boleto"}, {"cmdFinalizar", "Finalizar"}};
    for (const auto &[nome, texto] : nomes) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        const QString n = QString::fromLatin1(nome);
        // The name is captured as a copy because the handler runs long after the loop has ended.
        // Any button other than the first two closes the form, so a new entry in the table needs
        // its own branch here.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == QLatin1String("cmdProcessar"))
                cmdProcessarClick();
            else if (n == QLatin1String("cmdEnviar"))
                cmdEnviarClick();
            else
                Close();
        });
    }
    root->addLayout(botoes);
}

void TfrmEnviarEmail_Cobranca::FormShow()
{
    Form::FormShow();
    txtData->setDate(QDate::currentDate());
    txtMes->setText(QString::number(txtData->date().month()));
    txtAno->setText(QString::number(txtData->date().year()));
    txtCodigoCobranca->setText(QString::number(LerParametrosCobranca(conn_, EmpresaAtual).codigoBoleto));
    // the company's sending account; its stored password is never shown
    const ContaEmail conta = ContaEmailEmpresa(conn_, EmpresaAtual);
    // The stored account is kept apart from the controls, so that sending can compare it with what
    // the user typed. An empty port becomes 465 both here and in the field, which keeps the two
    // equal until the user changes one. The values are in the order host, port, user, password.
    guardada_ = {conta.host, conta.porta.isEmpty() ? QStringLiteral("465") : conta.porta, conta.usuario, conta.senha};
    txtSMTP->setText(guardada_.host);
    txtUsuario->setText(guardada_.usuario);
    txtPorta->setText(guardada_.porta);
}

void TfrmEnviarEmail_Cobranca::cmdProcessarClick()
{
    const QDate data = txtData->date();
    // Month and year are rewritten from the date, so text typed into them is lost: 05/03/2024
    // gives "3" and "2024". The query uses the full date, not these two fields.
    txtMes->setText(QString::number(data.month()));
    txtAno->setText(QString::number(data.year()));
    // The mode is remembered at the moment of listing. EnviarLote reads this member and not the
    // radio button, so switching the button afterwards does not change which kind of billing is
    // sent until the list is processed again.
    atrasadas = rbAtrasada->isChecked();
    SQL_COBRANCA.setSQL(SqlParcelasCobranca(atrasadas));
    if (atrasadas)
        AbrirConsulta(SQL_COBRANCA, COBRANCA, {EmpresaAtual, data, QDate::currentDate()});
    else
        AbrirConsulta(SQL_COBRANCA, COBRANCA, {EmpresaAtual, data});
}

void TfrmEnviarEmail_Cobranca::PrepararMensagem()
{
    if (!COBRANCA.Active() || COBRANCA.IsEmpty())
        return;
    // Only the three fields filled in here come from the grid; the rest of the structure keeps its
    // defaults, so MensagemDaParcela must not be made to depend on others without filling them
    // here.
    ParcelaCobranca p;
    p.email = textoDe(COBRANCA, "EMAIL");
    p.fatura = int(COBRANCA.FieldByName(QStringLiteral("FATURA")).AsInteger());
    p.vencimento = COBRANCA.FieldByName(QStringLiteral("VENCIMENTO")).AsDate();
    const EnvioBoleto e = MensagemDaParcela(p);
    mmensagem->setPlainText(e.mensagem);
    txtAnexo->setText(e.anexo);
    txtDestinatario->setText(e.destinatario);
}

// The message goes through the controls because EnviarCliente reads from them. A batch therefore
// overwrites what was in these three fields and leaves its last message on screen, while the
// subject stays as the user typed it.
bool TfrmEnviarEmail_Cobranca::enviar(const EnvioBoleto &e)
{
    txtDestinatario->setText(e.destinatario);
    mmensagem->setPlainText(e.mensagem);
    txtAnexo->setText(QDir::toNativeSeparators(e.anexo));
    return EnviarCliente();
}

bool TfrmEnviarEmail_Cobranca::EnviarCliente()
{
    const ContaSmtp digitada{txtSMTP->text().trimmed(), txtPorta->text().trimmed(), txtUsuario->text().trimmed(),
                             txtSenha->text().trimmed()};
    ContaSmtp usar;
    QString recusa;
    // Decides, from the stored and the typed account, which one to use. On refusal `recusa` holds
    // the reason, nothing is sent, and false tells the batch that this message failed.
    if (!ContaDigitadaParaEnvio(guardada_, digitada, &usar, &recusa)) {
        Dialogs::Warning(recusa);
        return false;
    }
    // The arguments are positional and many are strings, so a swap would compile unnoticed. The
    // attachment's separators, made native for display, are turned back to Qt's form here.
    return EnviarEmail(EmpresaFantasia, usar.usuario, usar.senha, QStringLiteral("S"), usar.host, QStringLiteral("S"),
                       QStringLiteral("Transmissão automática"), usar.porta, mmensagem->toPlainText(),
                       txtDestinatario->text().trimmed(), txtAssunto->text().trimmed(),
                       QDir::fromNativeSeparators(txtAnexo->text()), QString());
}

void TfrmEnviarEmail_Cobranca::EnviarLote()
{
    mBoleto->clear();
    // Lists the instalments again from the database with the date now in the control. The optional
    // last argument selects overdue billing by carrying today's date, and its absence selects
    // monthly; the type is written out because a QDate and nullopt have no common type in a
    // conditional.
    const auto lista = ListarParcelasCobranca(conn_, EmpresaAtual, txtData->date(),
                                              atrasadas ? std::optional<QDate>(QDate::currentDate()) : std::nullopt);
    // Each message of the batch is sent through `enviar`, whose result goes back to the batch. The
    // outcome stays in ultimoLote, and its entries not found are listed one per line in mBoleto,
    // which was cleared at the start.
    ultimoLote = EnviarLoteBoletos(lista, [this](const EnvioBoleto &e) { return enviar(e); });
    mBoleto->setPlainText(ultimoLote.naoEncontrados.join(QLatin1Char('\n')));
}

void TfrmEnviarEmail_Cobranca::cmdEnviarClick()
{
    // Sends the whole list, not just the row under the cursor, and returns only when the batch has
    // ended.
    EnviarLote();
    Dialogs::Information(QStringLiteral("Concluído !"));
}

bool TfrmEnviarEmail_Cobranca::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (foco == txtCodigoCobranca) {
        if (e->key() == Qt::Key_F1) {
            AbrirFormulario(QStringLiteral("TPESQUISA_BOLETO"));
            // Zero means that no slip setup is selected, and the code already typed is kept.
            if (CobrancaSelecionada != 0)
                txtCodigoCobranca->setText(QString::number(CobrancaSelecionada));
            return true;
        }
        if (TeclaEnter(e)) {
            // Text that is not a number becomes 0 in toInt(). The description is queried only if a
            // setup was found, since the second query takes its code from it; otherwise the label
            // is cleared.
            const auto s = LerSetupBoleto(conn_, EmpresaAtual, txtCodigoCobranca->text().trimmed().toInt());
            ::Query q(&conn_);
            q.setSQL(QStringLiteral("SELECT DESCRICAO FROM BOLETO WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = "
                                    ":CODIGO"));
            lblCobranca->setText(s && AbrirConsultaSQL(q, {EmpresaAtual, s->codigo})
                                     ? dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed()
                                     : QString());
        }
    }
    // Enter is not consumed after the lookup, so the base class still gets it; only F1 in the code
    // field stops above.
    return Form::FormKeyDown(e);
}

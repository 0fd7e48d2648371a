/*
 * Runs the screen where a company's inventory of one date is generated, corrected and printed. The
 * typed date drives everything: it selects the rows loaded into the grid, the snapshot that gets
 * replaced and the book that is printed. Grid edits go through a dataset held by DMFaturamento and
 * the editing states of ManutencaoBase, while generating and printing work directly on the
 * connection. Showing the form proposes a date before it loads the rows, and closing it settles an
 * unfinished edit before the dataset is closed.
 */
#include "inventory_form.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/data/dberror.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/report_page.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Used both to write the date field and to parse it back in data(), so it has to agree with the
// field's input mask.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The order in which Enter walks the grid; the first name is also where an insertion or edit
// starts. The names must match the fields given to the grid's model.
const QStringList &colunasInventario()
{
    static const QStringList c = {QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("MEDIDA"),  QStringLiteral("ESTOQUE"),
                                  QStringLiteral("PCUSTO"),  QStringLiteral("TOTAL")};
    return c;
}

ClientDataSet &inventario() { return DMFaturamento->INVENTARIO; }

} // namespace

TFrmInventario::TFrmInventario(QWidget *parent) : ManutencaoBase(parent)
{
    setObjectName(QStringLiteral("TFrmInventario"));
    setCaption(QStringLiteral("Inventário de Estoque"));
    setNavigationKeys(true);
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações !"));
    // Created before the actions and the grid, since both are built on it.
    DATASOURCE = new DataSource(&inventario(), this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    // The numbers follow the function keys listed in the bottom bar; 2 reaches Manutencao as the
    // tag for a new row.
    MontarAcoes(DATASOURCE, {2, 3, 4, 5, 6, 8, 9});

    txtData = ComNome(new QLineEdit(this), "txtData");
    txtData->setInputMask(QStringLiteral("99/99/9999;_"));
    pnl_ultima_data = ComNome(new QLabel(this), "pnl_ultima_data");
    pnl_ultima_data->setFrameShape(QFrame::Panel);
    pnl_ultima_data->setFrameShadow(QFrame::Sunken);
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("&Processar"));

    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 70},
                                            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, 300},
                                            {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false, 80},
                                            {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), true, 90},
                                            {QStringLiteral("PCUSTO"), QStringLiteral("Preço Custo"), true, 100},
                                            {QStringLiteral("TOTAL"), QStringLiteral("Total"), false, 100}});
    // Ties cell editing to the register's state: cells accept text only while an insertion or
    // change is in progress.
    modelo->podeEditar = [this] { return editando(); };
    dbgProduto = new GradeEditavel(modelo, DATASOURCE, this);
    dbgProduto->setObjectName(QStringLiteral("dbgProduto"));
    dbgProduto->pontoViraVirgula = true;
    dbgProduto->OnEnter = [this](const QString &campo) { enterNaColuna(campo); };
    // The product code is stored in ProdutoSelecionado before the register opens. With no dataset
    // open or no rows there is no current product, so nothing happens.
    connect(dbgProduto, &GradeEditavel::duploClique, this, [this] {
        if (!inventario().Active() || inventario().IsEmpty())
            return;
        ProdutoSelecionado = int(inventario().FieldByName(QStringLiteral("PRODUTO")).AsInteger());
        AbrirFormulario(QStringLiteral("TCADProduto"));
        activateWindow();
    });

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(TB_OPCAO, 0, 0, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Data Inventário"), this), 1, 0);
    g->addWidget(txtData, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Último Inventário"), this), 1, 1);
    g->addWidget(pnl_ultima_data, 2, 1);
    g->addWidget(cmdProcessar, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("*Serão processados somente produtos com estoque > 0"), this), 2, 3);
    g->addWidget(dbgProduto, 3, 0, 1, 5);
    g->setRowStretch(3, 1);
    g->setColumnStretch(4, 1);
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F8 - Imprimir"),
                       QStringLiteral("F9 - Sair")});
    g->addWidget(SB_OPCAO, 4, 0, 1, 5);
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { AtualizarBotoes(); });
    connect(cmdProcessar, &QPushButton::clicked, this, &TFrmInventario::cmdProcessarClick);
    resize(860, 560);
}

DireitosCadastro TFrmInventario::direitos() const { return DireitosDoFormulario(QStringLiteral("TFrmInventario")); }

// An incomplete or impossible date, such as 31/02/2024, gives an invalid QDate; callers test
// isValid() before using it.
QDate TFrmInventario::data() const { return QDate::fromString(txtData->text().trimmed(), kFormatoData); }

void TFrmInventario::FormShow()
{
    ManutencaoBase::FormShow();
    // The latest date is looked up only on the first show. Later shows keep the date in the field
    // and just load its rows again.
    if (!ultimoLido_) {
        ultimoLido_ = true;
        UltimoInventario();
    }
    AbrirInventario();
    txtData->setFocus();
}

void TFrmInventario::UltimoInventario()
{
    // The leading :: picks the free function that queries the database; without it the name would
    // resolve to this method.
    QDate ultima = ::UltimoInventario(VIVudorov->CONEXAO, EmpresaAtual);
    if (!ultima.isValid()) {
        Dialogs::Information(QStringLiteral("Atenção: Não foi encontrado nenhum inventário para essa empresa !"));
        ultima = DataInventarioPadrao(AnoCompetencia);
    }
    pnl_ultima_data->setText(ultima.toString(kFormatoData));
    txtData->setText(ultima.toString(kFormatoData));
}

void TFrmInventario::AbrirInventario()
{
    // An invalid date returns before the query, so the rows already in the grid stay there.
    const QDate d = data();
    if (!d.isValid()) {
        Dialogs::Warning(QStringLiteral("Data inválida !!!"));
        txtData->setFocus();
        return;
    }
    AbrirConsulta(DMFaturamento->SQL_INVENTARIO, inventario(), {EmpresaAtual, d});
    AtualizarBotoes();
}

void TFrmInventario::cmdProcessarClick()
{
    // The input mask leaves its slashes in the text even when nothing was typed, so they are
    // removed before the empty test. This lets a blank date and a wrong one get different
    // messages.
    if (txtData->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe a data do inventário !"));
        txtData->setFocus();
        return;
    }
    if (!data().isValid()) {
        Dialogs::Warning(QStringLiteral("Data inválida !!!"));
        txtData->setFocus();
        return;
    }
    if (Dialogs::Confirm(QStringLiteral("Confirma a geração do inventário ?")))
        ProcessarTabela();
}

void TFrmInventario::ProcessarTabela()
{
    // Checked again because this method is public and can be called without passing through
    // cmdProcessarClick.
    const QDate d = data();
    if (!d.isValid())
        return;
    try {
        // Lives only inside the try block, so the wait indicator is gone before either the error
        // or the completion message appears.
        AguardeProcessando aguarde;
        ProcessarInventario(VIVudorov->CONEXAO, EmpresaAtual, d, [](int produto) {
            if (Processando) {
                Processando->lblStatus->setText(QString::number(produto));
                // The run occupies the interface thread; without this the product code on the
                // label would not be repainted until the end.
                QApplication::processEvents();
            }
        });
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    Dialogs::Information(QStringLiteral("Concluído !!!"));
}

void TFrmInventario::IncluirProduto()
{
    ClientDataSet &i = inventario();
    // Reached from both F2 and Insert, so the conditions are checked here: rows loaded, no edit in
    // progress and the right to include. Otherwise it returns silently.
    if (!i.Active() || editando() || !direitos().incluir)
        return;
    i.Append();
    // Company and date have no column in the grid, so they are filled in here to place the new row
    // in a snapshot.
    i.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
    i.FieldByName(QStringLiteral("DATA")).setValue(data());
    i.FieldByName(QStringLiteral("ESTOQUE")).setValue(QVariant::fromValue(Decimal(1)));
    i.FieldByName(QStringLiteral("PCUSTO")).setValue(QVariant::fromValue(Decimal()));
    i.FieldByName(QStringLiteral("PVENDA")).setValue(QVariant::fromValue(Decimal()));
    AtualizarBotoes();
    dbgProduto->setFocus();
    dbgProduto->focarCampo(colunasInventario().first());
}

void TFrmInventario::FocarEdicao()
{
    dbgProduto->setFocus();
    dbgProduto->focarCampo(colunasInventario().first());
}

bool TFrmInventario::Grava()
{
    // Text in an open cell editor has not reached the dataset yet, so the editor is closed before
    // the base class saves the row.
    if (dbgProduto->editandoCelula())
        dbgProduto->fecharEditor();
    return ManutencaoBase::Grava();
}

void TFrmInventario::Manutencao(ClientDataSet &dados, int tag)
{
    // A new row needs the defaults set by IncluirProduto, so tag 2 does not go to the base class;
    // the other tags do.
    if (tag == 2) {
        IncluirProduto();
        return;
    }
    ManutencaoBase::Manutencao(dados, tag);
}

void TFrmInventario::Imprimir()
{
    const QDate d = data();
    if (!d.isValid()) {
        Dialogs::Warning(QStringLiteral("Data inválida !!!"));
        return;
    }
    const CabecalhoLivroInventario cabecalho{EmpresaFantasia, EmpresaInscricao, EmpresaCNPJ, txtData->text()};
    try {
        // Rows come from the database, not from the grid, so an edit not yet saved is not printed.
        // They are read before the report is touched: a failed query opens no report.
        const std::vector<LinhaLivroInventario> linhas = LerLivroInventario(VIVudorov->CONEXAO, EmpresaAtual, d);
        ConfigurarLivroInventario(RELATORIO);
        ImprimirLivroInventario(RELATORIO, cabecalho, linhas);
        RELATORIO.Fechar();
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

void TFrmInventario::enterNaColuna(const QString &campo)
{
    const QStringList &c = colunasInventario();
    // The remainder wraps the walk: from TOTAL, index 5, (5 + 1) % 6 gives 0, which is PRODUTO. A
    // field not in the list has index -1 and also lands on PRODUTO.
    dbgProduto->focarCampo(c[(c.indexOf(campo) + 1) % c.size()]);
}

// Writes into the current row, so it is called only while editing. An empty choice leaves the
// product as it was.
void TFrmInventario::pesquisarProduto()
{
    const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
    activateWindow();
    if (escolha.trimmed().isEmpty())
        return;
    inventario().FieldByName(QStringLiteral("PRODUTO")).setAsString(escolha.trimmed());
    dbgProduto->focarCampo(QStringLiteral("PRODUTO"));
}

// True means the key is consumed here; false leaves it to the focused control. Grid keys are
// handled first, then Enter in the date, and whatever remains goes to the base class.
bool TFrmInventario::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // An open cell editor is a child of the grid and holds the focus itself, hence the ancestor
    // test.
    const bool naGrade = foco == dbgProduto || (foco && dbgProduto->isAncestorOf(foco));
    if (naGrade && dbgProduto->editandoCelula()
        && (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Escape))
        return false; // the cell's editor writes the text; Enter then moves on
    if (naGrade) {
        switch (e->key()) {
        case Qt::Key_Escape:
            txtData->setFocus();
            return true;
        case Qt::Key_Insert:
            IncluirProduto();
            return true;
        case Qt::Key_F1:
            if (editando())
                pesquisarProduto();
            return true;
        case Qt::Key_Delete:
            // The question comes last in the chain, so the user is asked only when there is a row
            // that may be deleted.
            if (!editando() && direitos().deletar && inventario().Active() && !inventario().IsEmpty()
                && Dialogs::Confirm(QStringLiteral("Confirma a Exclusão do Item ?")))
                ApagarRegistro(inventario());
            AtualizarBotoes();
            return true;
        default:
            break;
        }
        if (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false; // the grid's own
    }
    if (foco == txtData && TeclaEnter(e)) {
        if (!data().isValid()) {
            Dialogs::Warning(QStringLiteral("Data inválida !!!"));
            return true;
        }
        // Falls through to the base class on purpose, which moves the focus; an invalid date
        // returned above and keeps the focus in the field.
        AbrirInventario(); // then on to the next control
    }
    return ManutencaoBase::FormKeyDown(e);
}

void TFrmInventario::FormClose(CloseAction &action)
{
    // A pending row must be saved or cancelled while the dataset is still open, so this comes
    // before Close.
    if (editando()) {
        if (Dialogs::Confirm(QStringLiteral("Atenção: Grave as Informações antes de Sair !")))
            Grava();
        else
            inventario().Cancel();
    }
    inventario().Close();
    ManutencaoBase::FormClose(action);
}

[[gnu::cold]] void RegistrarInventario()
{
    // The same name is used by direitos() to look up the user's rights, so the two must change
    // together.
    FormRegistry::registrar(QStringLiteral("TFrmInventario"), [] { return new TFrmInventario; });
}

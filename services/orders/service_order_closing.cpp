/*
 * Edits the closing data of the order already loaded in the shared ModuloServico().ORDEM, without
 * reloading it. Edits start through Manutencao or Liberacao, because AntesDeEditar refuses them at
 * other times and is lifted just around those two calls. On saving, Validar settles the discount
 * percentage and tests the limit, and AntesDeGravar locks the order's row and compares its
 * situation with the one read. The flag liberado_ carries a supervisor's release from Liberacao to
 * Validar and is cleared by DepoisDeGravar and FormShow.
 */
#include "service_order_closing.h"

#include "service_order_closing_rules.h"

#include "services/data/service_data_module.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/forms/field_side_button.h"
#include "core/forms/record_values.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/tools/calculator_form.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QTime>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// The label goes through U because it holds accented UTF-8 text; control and column names are
// plain Latin-1.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 110)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = U(rotulo);
    c.largura = largura;
    return c;
}

// The fields in which F1 opens a search: control, search form and the column that takes the code.
const BuscaCampo kBuscas[] = {{"dbFormaPagto", "TPESQUISA_FORMAPGTO", "FORMAPGTO", true},
                              {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", true}};

// the buttons beside the amounts (the calculator with that amount) and the
// registers' buttons
const struct {
    // A row that leaves `cadastro` null gets a calculator button for `coluna`; a row that names a
    // register opens that form instead, and its empty `coluna` is not used.
    const char *botao, *controle, *coluna;
    const char *cadastro = nullptr;
} kCalculadoras[] = {{"cmdCalculadoraTotalProdutos", "dbTotalProdutos", "TOTAL_PRODUTO"},
                     {"CalculadoraTotalServicos", "dbTotalServicos", "TOTAL_SERVICO"},
                     {"CalculadoraSubTotal", "dbTOTALGeral", "TOTAL_CALCULADO"},
                     {"CalculadoraTotalDesconto", "dbTotalDesconto", "TOTAL_DESCONTO"},
                     {"CalculadoraPercentual", "dbPercentual", "PERCENTUAL_DESCONTO"},
                     {"CalculadoraTotalEntrada", "dbTotalEntrada", "TOTAL_ENTRADA"},
                     // the registers beside the plan and the species (nothing is read back)
                     {"atalho_FormaPgto", "dbFormaPagto", "", "TCADFORMAPGTO"},
                     {"cmdEspecie", "dbEspecie", "", "TCADESPECIE"}};

// what an invoiced order keeps: its receivable was made from them
const char *const kDoFinanceiro[] = {"dbTotalEntrada", "dbPercentual", "dbTotalDesconto"};

QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

} // namespace

DefinicaoCadastro TFECHAMENTO_OS::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TFECHAMENTO_OS");
    d.titulo = U("FECHAMENTO DE ORDEM DE SERVIÇOS");
    d.tabela = QStringLiteral("OS");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")};
    d.campoNome = QStringLiteral("NUMERO");
    d.codigo = ModoCodigo::Digitado;
    // A function rather than a value, so EmpresaAtual is read when the key is needed and not when
    // the definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.avisoSair = U("Atenção: Grave as Informações !");
    d.comIncluirExcluir = false;
    d.comConsultar = false;
    d.comImprimir = false;
    d.teclas = {QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F9 - Sair"), U("F10 - Liberação")};
    CampoCadastro entrega = campo("dbDataEntrega", "SAIDA", "Data entrada", 90);
    entrega.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "DIGITE AS ANOTAÇÕES AQUI...", 420);
    anotacao.linhas = 4;
    anotacao.maiusculas = false;
    CampoCadastro selo = campo("dbSeloReparado", "SELO_REPARADO", "Selo reparado");
    selo.mascara = QStringLiteral("99.999.999-9;1;_");
    // dbSubTotal shows TOTAL, the base of the discount rules, while dbTOTALGeral shows
    // TOTAL_CALCULADO, which is display only. The control names listed here are the ones kBuscas,
    // kCalculadoras, kDoFinanceiro and FormKeyDown look for, so a name changed here must change
    // there too.
    d.campos = {entrega,
                ComBusca(NaoNegativo(campo("dbFormaPagto", "FORMAPGTO", "Plano pagamento", 70))),
                SoExibe(campo("dbNome_FormaPagot", "NOME_FORMAPGTO", "", 240)),
                ComBusca(NaoNegativo(campo("dbEspecie", "ESPECIE", "Espécie", 70))),
                SoExibe(campo("pnlNomeEspecie", "NOME_ESPECIE", "", 240)),
                NaoNegativo(campo("dbTotalEntrada", "TOTAL_ENTRADA", "Total entrada")),
                NaoNegativo(campo("dbPercentual", "PERCENTUAL_DESCONTO", "% Desconto", 80)),
                NaoNegativo(campo("dbTotalDesconto", "TOTAL_DESCONTO", "Desconto")),
                SoLeitura(campo("dbTotalProdutos", "TOTAL_PRODUTO", "Total produtos")),
                SoLeitura(campo("dbTotalServicos", "TOTAL_SERVICO", "Total serviços")),
                SoLeitura(campo("dbSubTotal", "TOTAL", "Subtotal")),
                SoExibe(campo("dbTOTALGeral", "TOTAL_CALCULADO", "Total")),
                anotacao,
                NaoNegativo(campo("dbCupom", "CUPOM", "Cupom fiscal", 90)),
                NaoNegativo(campo("dbRequisicao", "REQUISICAO", "Número da requisição/autorização", 90)),
                campo("dbSeloINMETRO", "NUMERO_INMETRO", "Número INMETRO"),
                selo,
                campo("dbLacreSaida", "LACRE_SAIDA", "Lacre Saida")};
    return d;
}

// The base class is given the module's own query and dataset, so what is typed here changes the
// same row the order form shows.
TFECHAMENTO_OS::TFECHAMENTO_OS(QWidget *parent)
    : CadastroBase(definicao(), ModuloServico().SQL_ORDEM, ModuloServico().ORDEM, parent)
{
    colocarCalculadoras();
    // Both signals are needed: the situation can change with the record's data, and an edit
    // starting or ending changes the state.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarTela(); });
    // typing does not start an edit: F3 does
    DATASOURCE->AntesDeEditar = [] { return false; };
}

// The situation as it stands in the record now, with changes not yet saved; empty when no order is
// loaded, so the comparisons with "S" simply fail. Validar and AntesDeGravar use the old value
// instead.
QString TFECHAMENTO_OS::situacao()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return QString();
    return ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

// Disabling the three controls is the visible half of the rule; Validar restores the same three
// columns at saving, whatever way they were changed.
void TFECHAMENTO_OS::atualizarTela()
{
    const bool faturada = situacao() == QLatin1String("S");
    for (const char *c : kDoFinanceiro)
        if (QWidget *w = controle(QString::fromLatin1(c)))
            w->setEnabled(!faturada);
}

void TFECHAMENTO_OS::colocarCalculadoras()
{
    for (const auto &b : kCalculadoras) {
        QPushButton *botao =
            BotaoAoLadoDoCampo(this, controle(QString::fromLatin1(b.controle)), QString::fromLatin1(b.botao));
        // A control without a button is skipped and the rest of the table still gets its buttons.
        if (!botao)
            continue;
        const QString coluna = QString::fromLatin1(b.coluna);
        if (b.cadastro) {
            const QString classe = QString::fromLatin1(b.cadastro);
            botao->setToolTip(QStringLiteral("Cadastro"));
            connect(botao, &QPushButton::clicked, this, [this, classe] {
                AbrirFormulario(classe);
                activateWindow();
            });
        } else {
            connect(botao, &QPushButton::clicked, this, [this, coluna] { Calculadora(coluna); });
        }
    }
}

// The amount goes one way: the calculator starts with it, and nothing it works out is written back
// to the order.
void TFECHAMENTO_OS::Calculadora(const QString &coluna)
{
    ClientDataSet &ds = Dados();
    Decimal valor;
    if (ds.Active() && !ds.IsEmpty()) {
        // Brings what is still being typed in a control into the record first, so the calculator
        // starts from the amount on the screen.
        FieldDataLink::UpdateRecord(DATASOURCE);
        const Field &f = ds.FieldByName(coluna);
        valor = f.IsNull() ? Decimal() : f.AsDecimal();
    }
    AbrirFormularioCom<TCalculadora>(QStringLiteral("TCalculadora"), [valor](TCalculadora &c) { c.SetValor(valor); }, {});
    activateWindow();
}

void TFECHAMENTO_OS::FormShow()
{
    // the order the order form holds, as it is: nothing is reloaded
    Form::FormShow();
    // A release given during an earlier showing does not carry over to this one.
    liberado_ = false;
    AtualizarBotoes();
    atualizarTela();
}

// The tags are the function keys: 3 alters, 5 saves, 6 cancels and 9 leaves.
void TFECHAMENTO_OS::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag != 3 && tag != 5 && tag != 6 && tag != 9)
        return; // the order form owns new, delete, search and print
    if (tag == 3 && (!dados.Active() || dados.IsEmpty()))
        return;
    if (tag == 3) {
        // The guard set in the constructor refuses the start of an edit, F3's own included. It is
        // lifted for this one call and put back at once, so that typing in a field still does not
        // open the record.
        DATASOURCE->AntesDeEditar = {};
        CadastroBase::Manutencao(dados, 3);
        DATASOURCE->AntesDeEditar = [] { return false; };
        return;
    }
    CadastroBase::Manutencao(dados, tag);
}

bool TFECHAMENTO_OS::Validar()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &ds = Dados();
    // Tests the situation as it was read, because this dialog itself puts "B" or "L" in the
    // current value.
    if (ds.FieldByName(QStringLiteral("SITUACAO")).OldValue().toString().trimmed() == QLatin1String("S")) {
        // an invoiced order keeps what its receivable was made from
        for (const char *coluna : {"TOTAL_ENTRADA", "PERCENTUAL_DESCONTO", "TOTAL_DESCONTO"}) {
            Field &f = ds.FieldByName(QString::fromLatin1(coluna));
            if (f.Value() != f.OldValue())
                f.setValue(f.OldValue());
        }
        // Returns before the discount limit, which is for orders not yet invoiced: the restored
        // percentage of an invoiced order is not judged again, and its notes or seals can still be
        // saved.
        return true;
    }
    // An amount typed without a percentage is turned into one before the limit is tested: 30 on a
    // TOTAL of 200 gives 15 %, which is above 10 and needs a supervisor or a release.
    const Decimal percentual = PercentualAoGravarOS(DecimalDoCampo(ds, "TOTAL"), DecimalDoCampo(ds, "TOTAL_DESCONTO"),
                                                    DecimalDoCampo(ds, "PERCENTUAL_DESCONTO"));
    DefinirCampo(ds, "PERCENTUAL_DESCONTO", dec(percentual));
    if (!DescontoPermitidoOS(percentual, UsuarioSuper == QLatin1String("S"), liberado_)) {
        Dialogs::Information(QStringLiteral("DESCONTO NEGADO !!!"));
        // The "B" is set in the record being edited while the save is refused, so the database
        // does not have it yet.
        DefinirCampo(ds, "SITUACAO", QStringLiteral("B"));
        return false;
    }
    return true;
}

// Runs on the save's connection before the base class goes on. The UPDATE gives SITUACAO its own
// value: nothing changes, but the row is locked until the transaction ends. The SELECT must come
// after it, or another station could change the situation between the reading and the save.
void TFECHAMENTO_OS::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    using namespace sql_nomeado;
    const QVariant empresa = dados.FieldByName(QStringLiteral("EMPRESA")).Value();
    const QVariant numero = dados.FieldByName(QStringLiteral("NUMERO")).Value();
    // the order locked; a situation changed elsewhere since it was read refuses
    executar(c, QStringLiteral("UPDATE OS SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
             {{"EMPRESA", empresa}, {"NUMERO", numero}});
    LinhaLida l(c, QStringLiteral("SELECT SITUACAO FROM OS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    const QString lida = dados.FieldByName(QStringLiteral("SITUACAO")).OldValue().toString().trimmed();
    // A row that is gone counts as changed as well. An order read as "L" and invoiced elsewhere
    // now reads "S", so the exception stops the save before the base class is called.
    if (!l.p("EMPRESA", empresa).p("NUMERO", numero).abrir() || l.t("SITUACAO") != lida)
        throw RegistroAlteradoPorOutroUsuario();
    CadastroBase::AntesDeGravar(c, dados, inserindo);
}

void TFECHAMENTO_OS::DepoisDeGravar(bool inserindo)
{
    // the release let this one save through
    liberado_ = false;
    CadastroBase::DepoisDeGravar(inserindo);
}

void TFECHAMENTO_OS::Liberacao()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return;
    if (situacao() == QLatin1String("S")) {
        Dialogs::Warning(U("ESSA OS JÁ FOI FATURADA !!!"));
        return;
    }
    bool super = false;
    // Two answers come back: whether a release was given and whether a supervisor gave it. Both
    // are required here, so the release of another kind of user changes nothing.
    const bool liberou = PedirLiberacao(&super);
    activateWindow();
    if (!liberou || !super)
        return;
    // An edit already under way is kept with what was typed in it; otherwise one is started, with
    // the guard lifted as for F3.
    if (!DadosEmEdicao(ds)) {
        DATASOURCE->AntesDeEditar = {};
        ds.Edit();
        DATASOURCE->AntesDeEditar = [] { return false; };
    }
    liberado_ = true;
    DefinirCampo(ds, "SITUACAO", QStringLiteral("L"));
    // The stamp names the signed-in user and this terminal, not the supervisor. Like the "L", it
    // stays in the record until the order is saved.
    DefinirCampo(ds, "LANCTO_USUARIO", UsuarioAtual);
    DefinirCampo(ds, "LANCTO_TERMINAL", NomeTerminal);
    DefinirCampo(ds, "LANCTO_DATA", QDate::currentDate());
    DefinirCampo(ds, "LANCTO_HORA", QTime::currentTime());
    AtualizarBotoes();
}

bool TFECHAMENTO_OS::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        Liberacao();
        return true;
    }
    QWidget *foco = focusWidget();
    const QString nome = foco ? foco->objectName() : QString();
    if (nome == QLatin1String("dbAnotacao")) {
        if (e->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        // Inside the notes F1 to F9 go on to the form's handling below, while Enter and the other
        // keys are left to the memo, so Enter does not leave the field. F10 has been dealt with
        // above.
        if (e->key() != Qt::Key_F1 && !(e->key() >= Qt::Key_F2 && e->key() <= Qt::Key_F9))
            return false; // the memo types its own keys
    }
    // F1 is consumed even when nothing is being edited; the search opens only during an edit,
    // since its result goes into the field.
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, kBuscas);
        return true;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter in one of the two discount fields works out the other: 5 % on a TOTAL of 300 sets the
    // amount to 15.00, and an amount of 15 sets the percentage to 5. The key then goes on to the
    // base class.
    if (enter && editando() && (nome == QLatin1String("dbPercentual") || nome == QLatin1String("dbTotalDesconto"))) {
        // The typed value must reach the record before the conversion reads it, or the other field
        // would be worked out from the old one.
        FieldDataLink::UpdateRecord(DATASOURCE);
        ClientDataSet &ds = Dados();
        const Decimal total = DecimalDoCampo(ds, "TOTAL");
        if (nome == QLatin1String("dbPercentual"))
            DefinirCampo(ds, "TOTAL_DESCONTO", dec(DescontoDoPercentualOS(total, DecimalDoCampo(ds, "PERCENTUAL_DESCONTO"))));
        else
            DefinirCampo(ds, "PERCENTUAL_DESCONTO", dec(PercentualDoDescontoOS(total, DecimalDoCampo(ds, "TOTAL_DESCONTO"))));
    }
    return CadastroBase::FormKeyDown(e);
}

// Registers the factory under the class name by which the order form's menu opens this dialog.
[[gnu::cold]] void RegistrarFechamentoOS()
{
    FormRegistry::registrar(QStringLiteral("TFECHAMENTO_OS"), [] { return new TFECHAMENTO_OS; });
}

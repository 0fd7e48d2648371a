/*
 * Offers the payment plans as a search window and as a register, and puts both in the launcher's
 * catalogue. The search can open the register, and the register uses the same search for its code
 * box. In the register, Enter on the days box has PreencherIntervalos build the list of due days
 * and the description; Validar then checks the permission and the record. The limits and texts
 * come from the PlanoPagamento rules, while the form chooses the message box and the control to
 * focus.
 */
#include "payment_plan_forms.h"

#include "payment_plan_rules.h"

#include "cash/book/cash_listing.h"
#include "cash/book/species_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// The menu item and the form name are passed together wherever the search opens the register.
// kCadastro is also the register's class and its catalogue name, so one constant keeps the three
// equal.
const QString kItemMenu = QStringLiteral("MNUPlanosdePagamento");
const QString kCadastro = QStringLiteral("TCADFORMAPGTO");

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_FORMAPGTO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_FORMAPGTO");
    d.titulo = QStringLiteral("PESQUISA FORMAS DE PAGAMENTO");
    // every company's plans
    d.sql = QStringLiteral("SELECT FORMAPGTO, DESCRICAO, PARCELAS, DESCONTO, ACRESCIMO, JURO_MORA FROM FORMAPGTO "
                           "WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    // Both the key and the name column have to remain in the SELECT above.
    d.campoChave = QStringLiteral("FORMAPGTO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.respostaEsc = QStringLiteral("0");
    d.colunas = {{QStringLiteral("FORMAPGTO"), QStringLiteral("Plano"), 60},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                 {QStringLiteral("PARCELAS"), QStringLiteral("Parcelas"), 70},
                 {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 80},
                 {QStringLiteral("ACRESCIMO"), QStringLiteral("Acréscimo"), 80},
                 {QStringLiteral("JURO_MORA"), QStringLiteral("Juros Mora"), 80}};
    d.cadastrar = [] { AbrirFormularioMenu(kItemMenu, kCadastro); };
    d.largura = 760;
    return d;
}

TPESQUISA_FORMAPGTO::TPESQUISA_FORMAPGTO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // The status bar owns the label, and as a permanent widget it is not covered by temporary
    // messages.
    auto *f10 = new QLabel(QStringLiteral("F10 - Abrir Cadastro"), SB);
    f10->setObjectName(QStringLiteral("lblF10"));
    SB->addPermanentWidget(f10);
}

bool TPESQUISA_FORMAPGTO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        // Opened through the menu item, so that the access rule of the menu holds here too; a
        // refusal shows this text. Returning true keeps F10 from the base class.
        AbrirFormularioMenu(kItemMenu, kCadastro, QStringLiteral("ACESSO NEGADO !!!"));
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TCADFORMAPGTO::definicao()
{
    DefinicaoCadastro d;
    d.classe = kCadastro;
    d.titulo = QStringLiteral("MANUTENÇÃO FORMAS DE PAGAMENTO");
    d.tabela = QStringLiteral("FORMAPGTO");
    d.chave = {QStringLiteral("FORMAPGTO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_PLANO_PAGAMENTO");
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbParcelas");
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    // A factory and not a stored window: each call makes a new search, owned by whoever asked for
    // it.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_FORMAPGTO>(); };
    d.tituloListagem = QStringLiteral("FORMAS DE PAGAMENTOS");
    // the plans are shared by every company: any company's row counts
    d.usos = UsosDaCondicao(QStringLiteral("FORMAPGTO"));
    // Uses of a plan outside the shared list. A table that starts to refer to plans needs an entry
    // here, with the column under which it keeps the code.
    d.usos.insert(d.usos.end(), {UsadoEm("NF_SAIDA", "FORMAPGTO", "notas fiscais de saída"),
                                 UsadoEm("NF_ENTRADA", "FORMAPGTO", "notas fiscais de entrada"),
                                 // the plan is PLANO on purchases and titles
                                 UsadoEm("COMPRA", "PLANO", "ordens de compra"),
                                 UsadoEm("PAGAR", "PLANO", "contas a pagar"),
                                 UsadoEm("RECEBER", "PLANO", "contas a receber"),
                                 UsadoEm("EMPRESA", "COBRANCA_FORMA_PGTO", "empresas")});
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

    // Control, column and tab names go through Latin-1 and so stay plain literals; the label is a
    // QString because it may carry accents.
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura, const char *aba) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = rotulo;
        c.largura = largura;
        c.aba = QString::fromLatin1(aba);
        return c;
    };
    const QStringList simNao = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    CampoCadastro codigo = campo("dbCodigo", "FORMAPGTO", QStringLiteral("Código"), 70, "Cadastro");
    codigo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro tipo = campo("dbTipo", "TIPO", QStringLiteral("Tipo"), 100, "Cadastro");
    // NovoRegistro starts TIPO with P, and SFV and PDV with N; look there before changing the
    // first letter of an item in these lists.
    tipo.itens = {QStringLiteral("Prazo"), QStringLiteral("Vista")};
    CampoCadastro parcelas = campo("dbParcelas", "PARCELAS", QStringLiteral("Quantidade Parcelas"), 70, "Cadastro");
    parcelas.nota = QStringLiteral("*Exemplo 3");
    CampoCadastro intervalos = campo("dbIntervalos", "INTERVALOS", QStringLiteral("Vencimentos"), 380, "Cadastro");
    intervalos.nota = QStringLiteral("*Exemplo 30-60-90");
    CampoCadastro sfv = campo("dbSFV", "SFV", QStringLiteral("Habilitar esse plano de pagamento na Força de Vendas"),
                              80, "Android");
    sfv.itens = simNao;
    CampoCadastro pdv = campo("dbPDV", "PDV", QStringLiteral("Habilitar esse plano de pagamento do Sistema PDV"), 80,
                              "PDV");
    pdv.itens = simNao;
    d.campos = {codigo,
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 420, "Cadastro"),
                tipo,
                parcelas,
                campo("dbDias", "DIAS", QStringLiteral("Dias Intervalos "), 70, "Cadastro"),
                intervalos,
                campo("dbJuroMora", "JURO_MORA", QStringLiteral("% Juros ao dia"), 90, "Cadastro"),
                campo("dbMulta", "MULTA", QStringLiteral("%  Multa por Atraso"), 90, "Cadastro"),
                campo("dbAcrescimo", "ACRESCIMO", QStringLiteral("%  Acréscimo financeiro"), 90, "Cadastro"),
                sfv,
                pdv,
                campo("dbComissao", "COMISSAO", QStringLiteral("%  Comissão Venda"), 90, "Faturamento"),
                campo("dbDesconto", "DESCONTO", QStringLiteral("%  Desconto Permitido"), 90, "Faturamento")};
    return d;
}

TCADFORMAPGTO::TCADFORMAPGTO(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

// Works on a query and a dataset that belong to the caller; they are taken by reference and must
// outlive the form.
TCADFORMAPGTO::TCADFORMAPGTO(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
}

TCADFORMAPGTO::~TCADFORMAPGTO() = default;

void TCADFORMAPGTO::NovoRegistro(ClientDataSet &dados)
{
    auto valor = [&](const char *coluna, const QVariant &v) { dados.FieldByName(QString::fromLatin1(coluna)).setValue(v); };
    valor("EMPRESA", EmpresaAtual);
    valor("SFV", QStringLiteral("N"));
    valor("DESCRICAO", QStringLiteral(""));
    // INTERVALOS is not set here, so Enter on the days box can build it from this count and step,
    // one instalment at 30 days unless the user changes them.
    valor("PARCELAS", 1);
    valor("DIAS", 30);
    // The rates start at an explicit zero, so a new plan does not carry nulls in them.
    for (const char *taxa : {"JURO_MORA", "ACRESCIMO", "COMISSAO", "DESCONTO"})
        dados.FieldByName(QString::fromLatin1(taxa)).setAsDecimal(Decimal());
    // The late fee is the one rate that does not start at zero: a new plan proposes 2 percent.
    dados.FieldByName(QStringLiteral("MULTA")).setAsDecimal(Decimal(2));
    valor("PDV", QStringLiteral("N"));
    valor("TIPO", QStringLiteral("P"));
}

void TCADFORMAPGTO::focarCampo(const QString &nome)
{
    // Does nothing when the form has no control of that name.
    if (QWidget *w = controle(nome))
        w->setFocus();
}

bool TCADFORMAPGTO::PreencherIntervalos()
{
    ClientDataSet &d = Dados();
    // True means that Enter may go on, also when there is nothing to do; false comes only after
    // the user has been told and the focus moved.
    if (!editando())
        return true;
    auto *dias = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbDias")));
    // Looks at the box and not at the field, because the typed text reaches the dataset only with
    // the UpdateRecord below.
    if (dias && dias->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o intervalo para o sistema !!!"));
        dias->setFocus();
        return false;
    }
    FieldDataLink::UpdateRecord(DATASOURCE);
    Field &intervalos = d.FieldByName(QStringLiteral("INTERVALOS"));
    // A list already there is kept, along with the description. To have it rebuilt after changing
    // the count or the days, the user must clear it first.
    if (!intervalos.AsString().isEmpty())
        return true;
    const int parcelas = int(d.FieldByName(QStringLiteral("PARCELAS")).AsInteger());
    const int passo = int(d.FieldByName(QStringLiteral("DIAS")).AsInteger());
    // For 3 instalments and a step of 30 the list meant is 30-60-90, as in the note beside the
    // box.
    const QString lista = PlanoPagamento::PreencherIntervalos(parcelas, passo);
    // Tested before anything is stored, so a list that is too long leaves both INTERVALOS and
    // DESCRICAO as they were. The focus goes to the count, where a smaller number shortens the
    // list.
    if (!PlanoPagamento::IntervalosCabem(lista)) {
        Dialogs::Warning(PlanoPagamento::TextoNaoCabe(parcelas, passo));
        focarCampo(QStringLiteral("dbParcelas"));
        return false;
    }
    intervalos.setAsString(lista);
    // Replaces the description already in the record, and shortens the new one to what the column
    // holds.
    d.FieldByName(QStringLiteral("DESCRICAO"))
        .setAsString(PlanoPagamento::DescricaoQueCabe(PlanoPagamento::DescricaoPlano(parcelas, lista)));
    return true;
}

bool TCADFORMAPGTO::ValidarDados()
{
    ClientDataSet &d = Dados();
    const QString intervalos = d.FieldByName(QStringLiteral("INTERVALOS")).AsString();
    // Reads the record and not the boxes, so typed text must have reached the dataset before this
    // runs.
    const PlanoPagamento::Recusa recusa =
        PlanoPagamento::ValidarDados(int(d.FieldByName(QStringLiteral("PARCELAS")).AsInteger()), intervalos);
    const QString texto = PlanoPagamento::TextoRecusa(recusa);
    // There is no default: a new Recusa value needs its own case, or it would fall through to the
    // checks below without stopping the save.
    switch (recusa) {
    case PlanoPagamento::Recusa::Nenhuma:
        break;
    case PlanoPagamento::Recusa::SemParcelas:
        Dialogs::Information(texto);
        focarCampo(QStringLiteral("dbParcelas"));
        return false;
    case PlanoPagamento::Recusa::Separador:
    case PlanoPagamento::Recusa::Vazio:
    case PlanoPagamento::Recusa::ForaDoLimite:
    case PlanoPagamento::Recusa::Crescente:
    case PlanoPagamento::Recusa::Tamanho:
        Dialogs::Warning(texto);
        focarCampo(QStringLiteral("dbIntervalos"));
        return false;
    // The count and the list disagree, and either may be the one to correct, so the focus is not
    // moved.
    case PlanoPagamento::Recusa::Contagem:
        Dialogs::Warning(texto);
        return false;
    }
    // the columns the table requires: an empty text would be stored as
    // given, so it is refused here as the database refuses a null
    const struct {
        // Pairs the column named in the message with the control that gets the focus; text made
        // only of spaces counts as missing.
        const char *coluna, *controle;
    } obrigatorios[] = {{"DESCRICAO", "dbDescricao"}, {"INTERVALOS", "dbIntervalos"}};
    for (const auto &o : obrigatorios) {
        if (d.FieldByName(QString::fromLatin1(o.coluna)).AsString().trimmed().isEmpty()) {
            Dialogs::Warning(QStringLiteral("ATENÇÃO: O CAMPO ") + QString::fromLatin1(o.coluna) +
                             QStringLiteral(" DEVERÁ SER INFORMADO !"));
            focarCampo(QString::fromLatin1(o.controle));
            return false;
        }
    }
    return true;
}

bool TCADFORMAPGTO::Validar()
{
    // Permission comes first, and && stops there, so a user who may not alter the plan gets no
    // messages about its data.
    return PermissaoAlterar() && ValidarDados();
}

void TCADFORMAPGTO::Listagem()
{
    // Kept in the member because Impresso hands out a pointer into it. Printing again replaces the
    // listing, and a pointer taken earlier is no longer valid.
    listagem_ = std::make_unique<ListagemCadastro>();
    ListagemCadastro &l = *listagem_;
    l.Titulo = definicao().tituloListagem;
    l.EstiloAntigo = true;
    l.Rodape = 96; // the older header, closed by a full rule
    l.Colunas = QStringLiteral("COD  DESCRICAO");
    l.SQL = QStringLiteral("SELECT FORMAPGTO, DESCRICAO FROM FORMAPGTO ORDER BY DESCRICAO");
    // The positions follow the heading in Colunas: COD starts at 1 and, after two spaces,
    // DESCRICAO at 6. The code is filled with zeros to 3 digits, so plan 7 prints as 007.
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("FORMAPGTO"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 6)};
    l.Limite = 62; // a new page once the line passes 61
    ImprimirListagemCaixa(l, Consulta().connection());
}

const ReportDocument *TCADFORMAPGTO::Impresso() const
{
    // Null until Listagem has run once; the document stays owned by the listing.
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}

bool TCADFORMAPGTO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // F1 opens the search only from the code box and outside editing; elsewhere the key goes on to
    // the base class.
    if (e->key() == Qt::Key_F1 && foco == controle(QStringLiteral("dbCodigo")) && !editando()) {
        CadastroBase::AbrirPesquisa();
        return true;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // PreencherIntervalos stands last in the condition because it writes to the record and may
    // show a box, so it must run only for Enter on the days box while editing. When it succeeds,
    // the base class still handles the Enter.
    if (enter && foco == controle(QStringLiteral("dbDias")) && editando() && !PreencherIntervalos())
        return true; // the focus stays
    return CadastroBase::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarPlanosPagamento()
{
    FormRegistry::registrar(kCadastro, []() -> Form * {
        // the main data module's plan, which the document forms read too
        if (VIVudorov)
            return new TCADFORMAPGTO(VIVudorov->SQL_FORMAPGTO, VIVudorov->FORMAPGTO);
        return new TCADFORMAPGTO;
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_FORMAPGTO"), [] { return new TPESQUISA_FORMAPGTO; });
}

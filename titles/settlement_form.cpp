/*
 * Builds and drives the form that settles a bill. The LadoFormBaixa supplies texts, tables and
 * rules, while the derived class supplies steps such as Novo, Salvar and FaturaDaBaixa. Showing
 * the form checks the company's chart accounts first, then displays the selected settlement or
 * starts a new one. The methods share inserindo_, which decides what actions and fields are open,
 * whether the form may close and what the keys do, so atualizarBotoes has to run after it changes.
 * For a save, ValidarDados checks what was typed, GravarBaixa runs the side's routine and
 * OferecerAviso offers the notice by e-mail.
 */
#include "settlement_form.h"

#include "settlement_common.h"
#include "settlement_format.h"
#include "settlement_notice.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// The parent widget owns the field, so nothing here deletes it.
QLineEdit *campoDaBaixa(QWidget *pai, const char *nome, int largura = 110)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// A supervisor passes both the menu right in atualizarBotoes and the release prompt in
// liberarData.
bool supervisorDaBaixa() { return UsuarioSuper == QLatin1String("S"); }

} // namespace

// Only a reference to lado is kept, so the object passed in must outlive the form.
FormularioBaixa::FormularioBaixa(const LadoFormBaixa &lado, QWidget *parent) : Form(parent), lado_(lado)
{
    setObjectName(QString::fromLatin1(lado_.classe));
    setCaption(QString::fromUtf8(lado_.titulo));
    setNavigationKeys(true);

    acoes = new ActionList(this, QStringLiteral("ActionList1"));
    AdicionarAcoesPadrao(acoes, {2, 5, 6, 9});
    // Toolbar buttons and shortcuts of these actions all end in Manutencao, told apart by the tag
    // alone; the tags listed here must match its cases.
    acoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };
    QToolBar *barra = BarraAcoes(this, acoes, {{"BT_Novo", 2}, {"BT_Gravar", 5}, {"BT_Cancelar", 6}, {"BT_Sair", 9}});

    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    // Adds one row: the label takes the control as its buddy, and aoLado, when given, stands
    // beside it, such as the name looked up for a typed code.
    auto linha = [&](const char *rotulo, QWidget *controle, QWidget *aoLado = nullptr) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), pagina);
        l->setBuddy(controle);
        linhas->adicionarLinha(l, controle, LarguraCampo::Natural, aoLado);
    };
    dbNumero = campoDaBaixa(pagina, "dbNumero");
    dbFatura = campoDaBaixa(pagina, "dbFatura");
    lblTitulo = RotuloValor(pagina, "lblTitulo");
    lblParcela = RotuloValor(pagina, "lblParcela");
    lblValorAberto = RotuloValor(pagina, lado_.nomeAberto);
    lblDiasAtraso = RotuloValor(pagina, "lblDiasAtraso");
    lblParte = RotuloValor(pagina, lado_.nomeParte);
    lblEmissao = RotuloValor(pagina, "lblEmissao");
    lblEmissaoSemana = RotuloValor(pagina, "lblEmissaoSemana");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblVencimentoSemana = RotuloValor(pagina, "lblVencimentoSemana");
    dbData = campoDaBaixa(pagina, lado_.nomeData);
    // The date starts locked. Only liberarData opens it within this class, and atualizarBotoes
    // locks it again once no settlement is being typed.
    dbData->setReadOnly(true);
    dbData->setToolTip(QStringLiteral("Pressione <Enter> para calcular o valor do juro !"));
    dbValor = campoDaBaixa(pagina, lado_.nomeValor);
    dbJuros = campoDaBaixa(pagina, "dbJuros");
    dbDescontos = campoDaBaixa(pagina, "dbDescontos");
    dbEspecie = campoDaBaixa(pagina, "dbEspecie", 70);
    lblNomeEspecie = RotuloValor(pagina, "lblNomeEspecie");
    dbCheque = campoDaBaixa(pagina, "dbCheque", 70);
    cmdCheque = BotaoForm(pagina, "cmdCheque", QString::fromUtf8(lado_.textoCheque));
    if (lado_.chequeDigitado)
        cmdCheque->setFixedWidth(28);
    else
        dbCheque->setReadOnly(true); // the cheque issued for the payment fills it
    dbContaCorrente = campoDaBaixa(pagina, "dbContaCorrente", 70);
    lblNomeContaCorrente = RotuloValor(pagina, "lblNomeContaCorrente");
    dbPlanoContas = campoDaBaixa(pagina, "dbPlanoContas", 70);
    lblNomePlanoContas = RotuloValor(pagina, "lblNomePlanoContas");
    dbHistorico = campoDaBaixa(pagina, "dbHistorico", 600);
    dbHistorico->setMaxLength(255);
    lblTotal = RotuloValor(pagina, "lblTotal");
    auto *nota = new QLabel(QString::fromUtf8(lado_.nota), pagina);
    lblUsuario = RotuloValor(pagina, "lblUsuario");
    lblTerminal = RotuloValor(pagina, "lblTerminal");
    lblData = RotuloValor(pagina, "lblData");
    lblHora = RotuloValor(pagina, "lblHora");

    linha("Número Baixa", dbNumero);
    linha("Número Fatura", dbFatura);
    linha("Documento", lblTitulo);
    linha("Parcela", lblParcela);
    linha(lado_.rotuloAberto, lblValorAberto);
    linha("Dias Atraso", lblDiasAtraso);
    linha(lado_.rotuloParte, lblParte);
    linha("Data Emissão", lblEmissao, lblEmissaoSemana);
    linha("Data Vencimento", lblVencimento, lblVencimentoSemana);
    linha(lado_.rotuloData, dbData);
    linha(lado_.rotuloValor, dbValor);
    linha(lado_.rotuloJuros, dbJuros);
    linha(lado_.rotuloDesconto, dbDescontos);
    linha(lado_.rotuloEspecie, dbEspecie, lblNomeEspecie);
    linha(lado_.rotuloCheque, dbCheque, cmdCheque);
    linha(lado_.rotuloConta, dbContaCorrente, lblNomeContaCorrente);
    linha("Plano Contas", dbPlanoContas, lblNomePlanoContas);
    auto *h = new QLabel(QStringLiteral("Histórico"), pagina);
    h->setBuddy(dbHistorico);
    linhas->adicionarLinha(h, dbHistorico, LarguraCampo::Coluna);
    linha("Total", lblTotal, nota);
    linha("Usuário", lblUsuario);
    linha("Terminal", lblTerminal);
    linha("Data", lblData);
    linha("Hora", lblHora);

    chkTitulo = new QCheckBox(QString::fromUtf8(lado_.textoTitulo), this);
    chkTitulo->setObjectName(QString::fromLatin1(lado_.nomeTitulo));
    chkBaixaConfirmada = new QCheckBox(QString::fromUtf8(lado_.textoConfirmada), this);
    chkBaixaConfirmada->setObjectName(QStringLiteral("chkBaixaConfirmada"));
    // The boxes only report a result, so the user can't tick them, and they take no room until
    // they are made visible.
    for (QCheckBox *c : {chkTitulo, chkBaixaConfirmada}) {
        c->setEnabled(false);
        c->setVisible(false);
    }
    pnlStatus = RotuloValor(this, "pnlStatus");

    auto *v = new QVBoxLayout(this);
    v->addWidget(barra);
    v->addWidget(new RolagemCampos(pagina, this), 1);
    v->addWidget(lado_.confirmadaPrimeiro ? chkBaixaConfirmada : chkTitulo);
    v->addWidget(lado_.confirmadaPrimeiro ? chkTitulo : chkBaixaConfirmada);
    v->addWidget(pnlStatus);
    // Connected last, when lblTotal and all three amounts exist, because atualizarTotal reads and
    // writes them on every change of text.
    for (QLineEdit *e : {dbValor, dbJuros, dbDescontos})
        connect(e, &QLineEdit::textChanged, this, [this] { atualizarTotal(); });
}

Connection &FormularioBaixa::conexao() const { return VIVudorov->CONEXAO; }

// Text that is not a whole number gives 0, as does an empty field: "12" is 12 but "12a" is 0.
// Callers that must tell an empty field from a wrong code test the text first, as ValidarDados
// does.
int FormularioBaixa::codigoDe(const QLineEdit *e) const { return e->text().trimmed().toInt(); }

// Empty and unreadable text both become 0 here, which suits a running total. A check that has to
// refuse bad text must call ValorDigitado itself.
Decimal FormularioBaixa::valorDe(const QLineEdit *e) const { return ValorDigitado(e->text()).value_or(Decimal()); }

void FormularioBaixa::FormShow()
{
    Form::FormShow();
    const QString lado = QString::fromLatin1(lado_.planosLado);
    Query planos(&conexao());
    // Column names can't be bound as parameters, so the side's suffix is put into the text, and
    // one arg fills all three places. The company code is still bound.
    planos.setSQL(QStringLiteral("SELECT PLANO_BAIXA_%1, PLANO_DESCONTO_%1, PLANO_JURO_%1 FROM EMPRESA WHERE EMPRESA = "
                                 ":EMPRESA").arg(lado));
    planos.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    planos.Open();
    // Without a row for the company each code is 0, and the loop below looks that up like any
    // other code.
    auto plano = [&](int i) { return planos.IsEmpty() ? 0 : int(dbvalue::toInt(planos.rows().front()[i])); };
    const struct {
        int plano;
        const char *nome;
    } contas[] = {{plano(0), "BAIXA"}, {plano(1), "DESCONTOS"}, {plano(2), "JUROS"}};
    // The first account not found ends the opening: the user is told which one and where to set
    // it, the form is cancelled, and neither a settlement nor a new entry is started.
    for (const auto &c : contas)
        if (!PlanoContasExiste(conexao(), EmpresaAtual, c.plano)) {
            const QString texto =
                QStringLiteral("Atenção: Plano de Contas %1/%2 não encontrado nos parametros da empresa !!!")
                    .arg(lado, QLatin1String(c.nome)) +
                QStringLiteral("\nInforme-o em Arquivos > 4 - Configurações, aba \"%1\".").arg(QLatin1String(lado_.abaPlanos));
            if (lado_.planosComoAlerta)
                Dialogs::Warning(texto);
            else
                Dialogs::Information(texto);
            setModalResult(mrCancel);
            return;
        }
    pnlStatus->clear();
    if (*lado_.baixaSelecionada)
        mostrarBaixa(*lado_.baixaSelecionada);
    // Runs after the display above, so when both selections are set the new entry is what the form
    // ends up with. Both pointers are read without a null test and must be set by the side.
    if (*lado_.faturaSelecionada) {
        Novo();
        dbData->setFocus();
    }
    atualizarBotoes();
}

bool FormularioBaixa::FormCloseQuery()
{
    // A settlement being typed has to be saved or cancelled before the form can close, so an entry
    // is not lost by closing the window.
    if (inserindo_) {
        Dialogs::Information(QStringLiteral("Atenção: Grave as Informações !"));
        return false;
    }
    return Form::FormCloseQuery();
}

void FormularioBaixa::atualizarBotoes()
{
    const bool incluir = supervisorDaBaixa() || AcessoMenu(QString::fromLatin1(lado_.menuBaixa));
    acoes->byTag(2)->setEnabled(!inserindo_ && incluir);
    acoes->byTag(5)->setEnabled(inserindo_);
    acoes->byTag(6)->setEnabled(inserindo_);
    acoes->byTag(9)->setEnabled(!inserindo_);
    for (QLineEdit *e : {dbValor, dbJuros, dbDescontos, dbEspecie, dbContaCorrente, dbPlanoContas, dbHistorico, dbFatura})
        e->setReadOnly(!inserindo_);
    dbNumero->setReadOnly(inserindo_);
    // While a settlement is typed the date is left as it is; locking it here would undo a release
    // given by liberarData.
    if (!inserindo_)
        dbData->setReadOnly(true);
}

void FormularioBaixa::limpar()
{
    // The fields go first because clearing an amount fires atualizarTotal, which writes a zero
    // total into lblTotal. Clearing the labels afterwards removes it; the other order would leave
    // the zero on a blank form.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QLabel *l : {lblTitulo, lblParcela, lblValorAberto, lblDiasAtraso, lblParte, lblEmissao, lblEmissaoSemana,
                      lblVencimento, lblVencimentoSemana, lblNomeEspecie, lblNomeContaCorrente, lblNomePlanoContas,
                      lblTotal, lblUsuario, lblTerminal, lblData, lblHora})
        l->clear();
    cmdCheque->setEnabled(false);
    Limpo();
}

void FormularioBaixa::ocultarConfirmacoes()
{
    for (QCheckBox *c : {chkTitulo, chkBaixaConfirmada}) {
        c->setChecked(false);
        c->setVisible(false);
    }
}

void FormularioBaixa::Manutencao(int tag)
{
    switch (tag) {
    case 2:
        Novo();
        break;
    case 5:
        // Save and cancel test inserindo_ again, so a call to Manutencao that does not come
        // through a disabled action still does nothing.
        if (inserindo_)
            Salvar();
        break;
    case 6:
        if (inserindo_ && Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            // The flag must drop before atualizarBotoes, which reads it to lock the fields and
            // offer a new settlement again.
            inserindo_ = false;
            limpar();
            atualizarBotoes();
        }
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
}

void FormularioBaixa::atualizarTotal()
{
    // Interest adds and discount subtracts: 100,00 with 5,00 interest and 2,50 discount shows
    // 102,50. Half-typed text that is no number counts as 0 until it becomes one.
    lblTotal->setText(TextoDinheiro(valorDe(dbValor) + valorDe(dbJuros) - valorDe(dbDescontos)));
}

// Clears the form before the query, so an unknown number leaves it blank instead of showing the
// previous settlement's data.
void FormularioBaixa::mostrarBaixa(int numero)
{
    limpar();
    const LadoBaixa &l = lado_.baixa();
    Query q(&conexao());
    // The table name comes from the side's LadoBaixa, as do the date and amount columns read
    // below. The company is part of the key, so a number belonging to another company is not
    // found.
    q.setSQL(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = :NUMERO_BAIXA AND EMPRESA = :EMPRESA")
                 .arg(QLatin1String(l.tabelaBaixa)));
    q.setParam(QStringLiteral("NUMERO_BAIXA"), numero);
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    if (q.IsEmpty())
        return;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    auto texto = [&](const char *campo) { return dbvalue::toString(v(campo)).trimmed(); };
    auto numeroDe = [&](const char *campo) { return QString::number(dbvalue::toInt(v(campo))); };
    auto dinheiro = [&](const char *campo) { return TextoDinheiro(dbvalue::toDecimal(v(campo))); };
    const QDate data = dbvalue::toDate(v(l.colunaData));
    // The bill is loaded before the settlement's own values are written, so where both fill the
    // same field, such as the days late, the stored value of the settlement stays.
    FaturaDaBaixa(int(dbvalue::toInt(v("FATURA"))), data);
    dbNumero->setText(numeroDe("NUMERO"));
    dbFatura->setText(numeroDe("FATURA"));
    dbData->setText(TextoData(data));
    dbValor->setText(dinheiro(l.colunaBaixado));
    dbJuros->setText(dinheiro("JUROS"));
    dbDescontos->setText(dinheiro("DESCONTOS"));
    dbEspecie->setText(numeroDe("ESPECIE"));
    dbCheque->setText(numeroDe("CHEQUE"));
    dbContaCorrente->setText(numeroDe("CONTA_CORRENTE"));
    dbPlanoContas->setText(numeroDe("PLANO_CONTAS"));
    dbHistorico->setText(texto("HISTORICO"));
    lblDiasAtraso->setText(numeroDe("ATRASO"));
    // The names are looked up by the codes just put in the fields, so those setText calls have to
    // come first. The names shown are today's, not those of the settlement's date.
    lblNomeEspecie->setText(NomeProprio(LerEspecieBaixa(conexao(), codigoDe(dbEspecie)).descricao));
    lblNomeContaCorrente->setText(
        NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente)).descricao));
    QString plano;
    PlanoContasExiste(conexao(), EmpresaAtual, codigoDe(dbPlanoContas), &plano);
    lblNomePlanoContas->setText(NomeProprio(plano));
    lblUsuario->setText(texto("LACTO_USUARIO"));
    lblTerminal->setText(texto("LACTO_TERMINAL"));
    lblData->setText(TextoData(dbvalue::toDate(v("LACTO_DATA"))));
    lblHora->setText(v("LACTO_HORA").toTime().toString(QStringLiteral("hh:mm:ss")));
    atualizarTotal();
}

void FormularioBaixa::liberarData()
{
    // The date stays locked when a user who is not a supervisor does not obtain the release.
    if (!supervisorDaBaixa() && !PedirLiberacaoSupervisor())
        return;
    Dialogs::Information(QStringLiteral("Baixa com data retroativa liberada !!! !"));
    dbData->setReadOnly(false);
    dbData->setFocus();
}

// Checks run from cheap to final: readable amounts, the bill's balance, empty codes, existence of
// each code, then what the species and account allow. The first failure stops the save. Empty
// interest and discount are written as zero, so the user sees what will be saved.
bool FormularioBaixa::ValidarDados()
{
    if (dbJuros->text().trimmed().isEmpty())
        dbJuros->setText(TextoDinheiro(Decimal()));
    if (dbDescontos->text().trimmed().isEmpty())
        dbDescontos->setText(TextoDinheiro(Decimal()));
    auto recusa = [](const QString &texto, QLineEdit *onde) {
        Dialogs::Warning(texto);
        onde->setFocus();
        return false;
    };
    // This has to precede the comparisons below, since valorDe would quietly turn an unreadable
    // amount into 0.
    for (QLineEdit *e : {dbValor, dbJuros, dbDescontos})
        if (!ValorDigitado(e->text()))
            return recusa(QStringLiteral("'%1' não é um valor válido !").arg(e->text().trimmed()), e);
    const SaldoParcelaTitulo saldo = LerSaldoParcelaTitulo(lado_.baixa(), conexao(), EmpresaAtual, codigoDe(dbFatura));
    if (!saldo.existe)
        return recusa(QString::fromUtf8(kAvisoFaturaInexistente), dbFatura);
    // Only the amount itself is held against the open balance, not interest or discount. With
    // 500,00 open, 500,00 passes and 500,01 is refused.
    if (valorDe(dbValor) > saldo.aberto())
        return recusa(QString::fromUtf8(lado_.baixa().avisoAcimaDoAberto), dbValor);
    if (dbEspecie->text().trimmed().isEmpty())
        return recusa(QString::fromUtf8(lado_.informeEspecie), dbEspecie);
    if (dbContaCorrente->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Informe a conta corrente !"), dbContaCorrente);
    if (dbPlanoContas->text().trimmed().isEmpty())
        return recusa(QString::fromUtf8(lado_.informePlano), dbPlanoContas);
    // An empty code was refused above; text that is no number arrives here as 0 and is looked up
    // like any code.
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigoDe(dbEspecie));
    if (!e.existe)
        return recusa(QStringLiteral("Atenção: Espécie Não Localizada !"), dbEspecie);
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente));
    if (!conta.existe)
        return recusa(QStringLiteral("Atenção: Conta Movimento Não Localizada !"), dbContaCorrente);
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigoDe(dbPlanoContas)))
        return recusa(QStringLiteral("Atenção: Plano de Contas Não Localizado !"), dbPlanoContas);
    // Both branches refuse the save; the side only chooses between a warning and an information
    // box.
    if (conta.encerrada) {
        if (lado_.encerradaComoAlerta)
            return recusa(QStringLiteral("A conta de movimento foi encerrada !!!"), dbContaCorrente);
        Dialogs::Information(QStringLiteral("A conta de movimento foi encerrada !!!"));
        dbContaCorrente->setFocus();
        return false;
    }
    if (e.baixa == QLatin1String("N"))
        return recusa(QString::fromUtf8(lado_.baixaNaoAutorizada), dbEspecie);
    // LerEspecieBaixa has already put the flag in capitals. A value of "SIM" posts under the loose
    // rule but not under the exact one.
    const bool lanca = lado_.lancarCaixaExato ? e.lancarCaixa == QLatin1String("S") : e.lancarCaixa.startsWith(QLatin1Char('S'));
    // Asked last, so the user confirms only an entry that has passed every other check. Answering
    // no returns to the species.
    if (!lanca && !Dialogs::Confirm(QString::fromUtf8(lado_.semLancarCaixa))) {
        dbEspecie->setFocus();
        return false;
    }
    return true;
}

// Writes the notice to a file and hands it to the e-mail form through the shared Email variables,
// which must all be set before that form opens. One reading of the clock serves both the notice
// and the subject, so their times agree.
void FormularioBaixa::GerarHTML(int numero)
{
    const DadosAviso a = lado_.lerAviso(conexao(), EmpresaAtual, numero);
    const QDateTime agora = QDateTime::currentDateTime();
    const QString caminho = CaminhoAviso();
    GravarAviso(caminho, HtmlAvisoBaixa(a, EmpresaFantasia, agora,
                                        {QString::fromUtf8(lado_.tituloAviso), QString::fromUtf8(lado_.rotuloAviso)}));
    // the sender is the company's own address (its e-mail settings)
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario = a.email;
    EmailMensagem = QStringLiteral("Segue anexo");
    EmailAssunto = QString::fromUtf8(lado_.assuntoAviso) + agora.date().toString(QStringLiteral("dd/MM/yy")) +
                   QStringLiteral("  -  ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    EmailAnexo1 = caminho;
    // Emptied so that a second attachment left by an earlier message does not go out with this
    // one.
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

void FormularioBaixa::buscar(QLineEdit *campo, const QString &classe)
{
    // The result variable is shared by the searches, so it is cleared first; otherwise a search
    // closed without a choice could return an older one. An empty or "0" result keeps what the
    // field already holds.
    RetornoPesquisa.clear();
    AbrirFormulario(classe);
    const QString r = RetornoPesquisa.trimmed();
    if (!r.isEmpty() && r != QLatin1String("0"))
        campo->setText(r);
}

bool FormularioBaixa::TeclaDaBaixa(QKeyEvent *e, bool buscaSemInclusao)
{
    if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
        liberarData();
        return true;
    }
    if (e->key() != Qt::Key_F1)
        return false;
    QWidget *foco = focusWidget();
    // buscaSemInclusao opens the two account searches outside an entry as well, while the species
    // search always needs one. F1 is reported as handled even when no search opens.
    const bool contas = inserindo_ || buscaSemInclusao;
    if (foco == dbContaCorrente && contas)
        buscar(dbContaCorrente, QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
    else if (foco == dbPlanoContas && contas)
        buscar(dbPlanoContas, QStringLiteral("TPESQUISA_PLANO_CONTAS"));
    else if (foco == dbEspecie && inserindo_)
        buscar(dbEspecie, QStringLiteral("TPESQUISA_ESPECIE"));
    return true;
}

bool FormularioBaixa::EnterDaBaixa(QWidget *foco)
{
    // The number typed also becomes the shared selection, so the two stay in step.
    if (foco == dbNumero && !inserindo_) {
        *lado_.baixaSelecionada = codigoDe(dbNumero);
        mostrarBaixa(*lado_.baixaSelecionada);
        return true;
    }
    if (foco != dbPlanoContas)
        return false;
    QString nome;
    PlanoContasExiste(conexao(), EmpresaAtual, codigoDe(dbPlanoContas), &nome);
    lblNomePlanoContas->setText(NomeProprio(nome));
    // Proposes the history afresh on each Enter here, replacing whatever was typed in that field.
    if (inserindo_)
        dbHistorico->setText(HistoricoDaBaixa());
    return true;
}

std::optional<QDate> FormularioBaixa::DataDigitada()
{
    // A day that does not exist, such as 31/02/2024, is refused like any other unreadable text.
    const QDate data = QDate::fromString(dbData->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        return data;
    Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(dbData->text().trimmed()));
    dbData->setFocus();
    return std::nullopt;
}

// gravar may run more than once, so it must not rely on anything a failed attempt left behind. Its
// int is not passed on; a caller that needs it has to keep it inside the function it hands over.
bool FormularioBaixa::GravarBaixa(const std::function<int()> &gravar)
{
    try {
        // Lives inside the try block, so it is destroyed before a handler shows its message.
        AguardeProcessando aguarde;
        RepetirEmConflito(conexao(), gravar);
    } catch (const RecusaTitulo &e) {
        Dialogs::Warning(e.mensagem());
        return false;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    return true;
}

void FormularioBaixa::OferecerAviso(const char *pergunta, int numero)
{
    if (!Dialogs::Confirm(QString::fromUtf8(pergunta)))
        return;
    // Nothing here touches the settlement itself, so a notice that fails with a runtime_error is
    // only reported and the saved record stands.
    try {
        GerarHTML(numero);
    } catch (const std::runtime_error &e) {
        Dialogs::Error(QString::fromStdString(e.what()));
    }
}

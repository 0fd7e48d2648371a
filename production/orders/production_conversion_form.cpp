/*
 * Drives the approval and the undoing of an order's conversion on top of the ORDEM dataset, which
 * belongs to the shared DMGrafica module, so the form works on whichever order is already open
 * there. Field edits go through the base class and Grava. The two stock operations go through
 * executar instead, which runs the step, reads the order again and only then tells the outcome.
 * Target and quantity are handed to the stock routines as arguments, so an approval uses what is
 * on screen even if it was not saved with F5 first.
 */
#include "production_conversion_form.h"

#include "production_order_stock.h"

#include "production/data/grafica_data_module.h"
#include "production/data/production_calc.h"

#include "core/access/form_launcher.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TDMGrafica &dm()
{
    // The module is created on demand, so this must run before anything dereferences DMGrafica.
    // The constructor goes through here, and the other methods then use the pointer directly.
    CriarDMGrafica();
    return *DMGrafica;
}

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, const char *grupo, int largura = 90)
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
    c.grupo = QString::fromUtf8(grupo);
    return c;
}
CampoCadastro exibe(const char *controle, const char *coluna, const char *rotulo, const char *grupo, int largura = 90)
{
    return SoExibe(campo(controle, coluna, rotulo, grupo, largura));
}

// Blanks and letter case are ignored, so "s " counts as a supervisor just as "S" does.
bool supervisor() { return UsuarioSuper.trimmed().toUpper() == QLatin1String("S"); }

} // namespace

TfrmOrdemProducaoConverter::TfrmOrdemProducaoConverter(QWidget *parent) : ManutencaoBase(parent)
{
    setObjectName(QStringLiteral("TfrmOrdemProducaoConverter"));
    setCaption(QStringLiteral("Conversor"));
    setNavigationKeys(true);
    setAvisoSair(QStringLiteral("Grave as informações antes de sair !"));
    DATASOURCE = new DataSource(&dm().ORDEM, this);
    MontarAcoes(DATASOURCE, {2, 3, 5, 6, 9});
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(TB_OPCAO);
    const std::vector<CampoCadastro> campos = {
        exibe("dbProduto", "PRODUTO", "Produto", "Produção", 70),
        exibe("dbNomeProduto", "NOME_PRODUTO", "Descrição", "Produção", 260),
        exibe("dbMedida", "NOME_MEDIDA", "Medida", "Produção"),
        exibe("dbEstoque", "ESTOQUE", "Estoque", "Produção"),
        exibe("dbFator", "FATOR", "Fator", "Produção"),
        exibe("dbEstimativa", "ESTIMATIVA", "Estimativa", "Produção"),
        ComBusca(campo("dbCodigo", "CONVERTER_PRODUTO", "Produto", "Conversão", 70)),
        exibe("dbConverterDescricao", "CONVERTER_DESCRICAO", "Descrição", "Conversão", 260),
        exibe("dbConverterMedida", "CONVERTER_NOME_MEDIDA", "Medida", "Conversão"),
        exibe("dbConverterEstoque", "CONVERTER_ESTOQUE", "Estoque", "Conversão"),
        campo("dbQuantidade", "CONVERTER_QUANTIDADE", "Quantidade", "Conversão"),
    };
    raiz->addWidget(MontarCampos(campos, DATASOURCE, this), 1);
    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("Aprovar Conversão"));
    cmdReverter = BotaoForm(this, "cmdReverter", QStringLiteral("Reverter"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Finalizar"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdReverter, &QPushButton::clicked, this, [this] { cmdReverterClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    for (QPushButton *b : {cmdOK, cmdReverter, cmdSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    MontarBarraTeclas({QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                       QStringLiteral("F9 - Sair")});
    raiz->addWidget(SB_OPCAO);
    AtualizarBotoes();
}

// Rights are looked up under the object name set in the constructor, so renaming the form object
// also changes which rights apply to it.
DireitosCadastro TfrmOrdemProducaoConverter::direitos() const { return DireitosDoFormulario(objectName()); }

// Zero stands for no order, either because the dataset is closed or because it is empty. The
// callers test for it before they touch the stock.
int TfrmOrdemProducaoConverter::numero()
{
    ClientDataSet &o = DMGrafica->ORDEM;
    return o.Active() && !o.IsEmpty() ? int(InteiroDoCampo(o, "NUMERO")) : 0;
}

void TfrmOrdemProducaoConverter::FormShow()
{
    ManutencaoBase::FormShow();
    cmdReverter->setEnabled(supervisor());
    ClientDataSet &o = DMGrafica->ORDEM;
    // a conversion not stated yet starts from what the stock makes
    if (numero() && producao::Inteiro(DecimalDoCampo(o, "CONVERTER_QUANTIDADE")) == Decimal()) {
        // The dataset goes into edit here, so the form can open with a change pending. The
        // estimate loses its fraction because only whole target units are proposed: an ESTIMATIVA
        // of 12.8 proposes 12.
        o.Edit();
        DefinirCampo(o, "CONVERTER_QUANTIDADE",
                     QVariant::fromValue(DecimalDoCampo(o, "ESTIMATIVA").truncate(0)));
    }
    AtualizarBotoes();
}

void TfrmOrdemProducaoConverter::FocarEdicao()
{
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbCodigo")))
        w->setFocus();
}

void TfrmOrdemProducaoConverter::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 2) // nothing new here
        return;
    ManutencaoBase::Manutencao(dados, tag);
}

bool TfrmOrdemProducaoConverter::Grava()
{
    // The focused control may still hold text that has not reached the dataset, so it is pushed in
    // before the post.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &o = DMGrafica->ORDEM;
    o.Post();
    if (auto erro = AplicarOuDesfazer(o)) {
        MostrarRecusa(*erro);
        return false;
    }
    return true;
}

bool TfrmOrdemProducaoConverter::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    // The search opens only on the target product and only while editing. An empty answer means
    // nothing was chosen and leaves the field as it was, but the key counts as handled either way.
    if (e->key() == Qt::Key_F1 && w && w->objectName() == QLatin1String("dbCodigo") && editando()) {
        const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        if (!escolha.isEmpty())
            DefinirCampo(DMGrafica->ORDEM, "CONVERTER_PRODUTO", escolha.toInt());
        return true;
    }
    return ManutencaoBase::FormKeyDown(e);
}

void TfrmOrdemProducaoConverter::recarregar()
{
    // The number is read first, while the dataset still stands on the order. A pending edit is
    // cancelled before reopening, so unsaved typing is dropped here.
    const int n = numero();
    ClientDataSet &o = DMGrafica->ORDEM;
    if (DadosEmEdicao(o))
        o.Cancel();
    DMGrafica->AbrirOrdem(EmpresaAtual, n);
    AtualizarBotoes();
}

void TfrmOrdemProducaoConverter::executar(const std::function<ResultadoOrdemProducao()> &passo, const QString &feito)
{
    ResultadoOrdemProducao r;
    try {
        // The wait indicator lives only inside the try block, so it is gone before any dialog
        // appears, also when the step throws.
        AguardeProcessando aguarde;
        r = passo();
    } catch (const DbError &e) {
        // After a database error the order is read again before the message, so the screen behind
        // the dialog already shows the stored state.
        recarregar();
        MostrarRecusa(e);
        return;
    }
    recarregar();
    if (!r.ok)
        Dialogs::Warning(r.mensagem);
    else
        Dialogs::Information(feito);
}

void TfrmOrdemProducaoConverter::cmdOKClick()
{
    const int n = numero();
    if (!n)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &o = DMGrafica->ORDEM;
    const int destino = int(InteiroDoCampo(o, "CONVERTER_PRODUTO"));
    const Decimal quantidade = DecimalDoCampo(o, "CONVERTER_QUANTIDADE");
    Connection &c = VIVudorov->CONEXAO;
    // A non-empty text is the reason for refusal. The check comes before the question, so the user
    // is not asked to confirm something that cannot be done.
    if (const QString r = VerificarConversao(c, EmpresaAtual, n, destino, quantidade, UsuarioAtual); !r.isEmpty()) {
        Dialogs::Warning(r);
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a conversão ?")))
        return;
    executar([&] { return ConverterOrdemProducao(c, EmpresaAtual, n, destino, quantidade, UsuarioAtual); },
             QStringLiteral("Concluído !"));
}

void TfrmOrdemProducaoConverter::cmdReverterClick()
{
    // The right is tested again at the click, independently of the button state that FormShow set.
    if (!supervisor()) {
        Dialogs::Warning(QStringLiteral("Acesso negado !"));
        return;
    }
    const int n = numero();
    if (!n || !Dialogs::Confirm(QStringLiteral("Confirma a reversão ?")))
        return;
    executar([&] { return ReverterConversaoOrdemProducao(VIVudorov->CONEXAO, EmpresaAtual, n, true); },
             QStringLiteral("Reversão Concluída !"));
}

[[gnu::cold]] void RegistrarConversaoOrdemProducao()
{
    // The name must stay equal to the one the order form's menu passes to AbrirFormulario, since
    // the form is found by this text.
    FormRegistry::registrar(QStringLiteral("TfrmOrdemProducaoConverter"), [] { return new TfrmOrdemProducaoConverter; });
}

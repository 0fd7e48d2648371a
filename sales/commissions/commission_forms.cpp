#include "commission_forms.h"

#include "commission_updates.h"

#include "core/access/form_launcher.h"
#include "core/forms/date_field.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

DefinicaoCodigo definicaoMarca()
{
    DefinicaoCodigo d{"txtMarca", "pnl_marca", QStringLiteral("MARCA"), QStringLiteral("TPESQUISA_MARCA"),
                      QStringLiteral("SELECT DESCRICAO FROM MARCA WHERE MARCA = :CODIGO"), QStringLiteral("a marca")};
    return d;
}

DefinicaoCodigo definicaoGrupo(const char *edit, const char *painel, const QString &rotulo)
{
    DefinicaoCodigo d{edit, painel, rotulo, QStringLiteral("TPESQUISA_GRUPO"),
                      QStringLiteral("SELECT DESCRICAO FROM GRUPO WHERE GRUPO = :CODIGO"), QStringLiteral("o grupo")};
    return d;
}

const QString kConcluido = QStringLiteral("Concluido !!!");

} // namespace

ComissaoPorCodigo::ComissaoPorCodigo(const char *classe, const DefinicaoCodigo &def, bool marca, Connection *c,
                                     QWidget *parent)
    : FormFerramenta(c, parent), marca_(marca)
{
    setObjectName(QString::fromLatin1(classe));
    setCaption(QStringLiteral("Comissao"));
    codigoCampo = adicionarCodigo(def);
    txtComissao = adicionarTexto("txtComissao", QStringLiteral("COMISSÃO"), QStringLiteral("0,00"));
    cmdok = adicionarBotao("cmdok", QStringLiteral("&OK"));
    cmdFechar = adicionarBotao("cmdFechar", QStringLiteral("&FECHAR"));
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdokClick(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void ComissaoPorCodigo::cmdokClick()
{
    try {
        const auto codigo = exigir(codigoCampo);
        if (!codigo)
            return;
        const Decimal comissao = valor(txtComissao, false);
        {
            AguardeProcessando aguarde;
            if (marca_)
                ComissaoDaMarca(conexao(), *codigo, comissao);
            else
                ComissaoDoGrupo(conexao(), *codigo, comissao);
        }
        Dialogs::Information(kConcluido);
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TFrmComissaoMarca::TFrmComissaoMarca(Connection *c, QWidget *parent)
    : ComissaoPorCodigo("TFrmComissaoMarca", definicaoMarca(), true, c, parent)
{
}

TFrmComissaoGrupo::TFrmComissaoGrupo(Connection *c, QWidget *parent)
    : ComissaoPorCodigo("TFrmComissaoGrupo", definicaoGrupo("txtGrupo", "pnl_grupo", QStringLiteral("GRUPO")), false, c, parent)
{
}

TFrmComissaoProdutos::TFrmComissaoProdutos(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TFrmComissaoProdutos"));
    setCaption(QStringLiteral("Comissão de Produtos"));
    txtComissao = adicionarTexto("txtComissao", QStringLiteral("COMISSÃO"), QStringLiteral("0,00"));
    cmdok = adicionarBotao("cmdok", QStringLiteral("&OK"));
    cmdFechar = adicionarBotao("cmdFechar", QStringLiteral("&FECHAR"));
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdokClick(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmComissaoProdutos::cmdokClick()
{
    try {
        const Decimal comissao = valor(txtComissao, false);
        {
            AguardeProcessando aguarde;
            ComissaoDaEmpresa(conexao(), EmpresaAtual, comissao);
        }
        Dialogs::Information(kConcluido);
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmAjusteComissao::TfrmAjusteComissao(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmAjusteComissao"));
    setCaption(QStringLiteral("Ajuste de Comissão"));
    DefinicaoCodigo d{"txtVendedor", "pnl_vendedor", QStringLiteral("Vendedor"), QStringLiteral("TPESQUISA_VENDEDOR"),
                      QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :CODIGO"), QStringLiteral("o vendedor")};
    d.aviso = DefinicaoCodigo::Aviso::Caixa;
    d.textoAviso = QStringLiteral("Registro não encontrado !!!");
    vendedor = adicionarCodigo(d);
    txtDTInicio = CampoData(this, "txtDTInicio");
    txtDTFinal = CampoData(this, "txtDTFinal");
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(txtDTInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), this));
    periodo->addWidget(txtDTFinal);
    campos()->addRow(QStringLiteral("Periodo"), periodo);
    // the decimal comma of the workstation, so that the starting value converts
    txtComissao = new QLineEdit(QStringLiteral("0,00"), this);
    txtComissao->setObjectName(QStringLiteral("txtComissao"));
    auto *comissao = new QHBoxLayout;
    comissao->addWidget(txtComissao);
    comissao->addWidget(new QLabel(QStringLiteral("%"), this));
    campos()->addRow(QStringLiteral("Comissão"), comissao);
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&Ok"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

bool TfrmAjusteComissao::FormKeyDown(QKeyEvent *e)
{
    // Enter on an empty salesperson stays there
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && QApplication::focusWidget() == vendedor->edit
        && vendedor->edit->text().trimmed().isEmpty())
        return true;
    return FormFerramenta::FormKeyDown(e);
}

void TfrmAjusteComissao::cmdOKClick()
{
    try {
        const auto codigo = exigir(vendedor);
        if (!codigo)
            return;
        const QDate inicio = DataDoCampo(txtDTInicio);
        const QDate fim = DataDoCampo(txtDTFinal);
        const Decimal comissao = valor(txtComissao, false);
        if (!Dialogs::Confirm(QStringLiteral("Atenção: Confirma a Operação ?")))
            return;
        std::vector<int> pedidos;
        {
            AguardeProcessando aguarde;
            pedidos = AjustarComissaoVendedor(conexao(), EmpresaAtual, int(*codigo), inicio, fim, comissao);
            for (int pedido : pedidos)
                status(QStringLiteral("Aguarde... Processando Pedido(%1)").arg(pedido));
        }
        Dialogs::Information(kConcluido);
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmAjusteComissaoGrupo::TfrmAjusteComissaoGrupo(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmAjusteComissaoGrupo"));
    setCaption(QStringLiteral("Ajuste Comissão"));
    DefinicaoCodigo d = definicaoGrupo("txtGrupo", "pnlNomeGrupo", QStringLiteral("Grupo"));
    d.aviso = DefinicaoCodigo::Aviso::Nenhum;
    d.limparPainel = true;
    grupo = adicionarCodigo(d);
    campos()->addRow(new QLabel(QStringLiteral("[Atacado]"), this));
    txtComissaoAtacado = adicionarTexto("txtComissaoAtacado", QStringLiteral("Comissão"), QStringLiteral("0,00"));
    txtDescontoAtacado = adicionarTexto("txtDescontoAtacado", QStringLiteral("Descono Máximo"), QStringLiteral("0,00"));
    campos()->addRow(new QLabel(QStringLiteral("[Varejo]"), this));
    txtComissaoVarejo = adicionarTexto("txtComissaoVarejo", QStringLiteral("Comissão"), QStringLiteral("0,00"));
    txtDescontoVarejo = adicionarTexto("txtDescontoVarejo", QStringLiteral("Desconto Máximo"), QStringLiteral("0,00"));
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&OK"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmAjusteComissaoGrupo::cmdOKClick()
{
    try {
        const auto codigo = exigir(grupo);
        if (!codigo)
            return;
        ComissaoGrupo v{valor(txtComissaoAtacado, false), valor(txtDescontoAtacado, false),
                        valor(txtComissaoVarejo, false), valor(txtDescontoVarejo, false)};
        AjustarComissaoGrupo(conexao(), EmpresaAtual, *codigo, v);
        Dialogs::Information(QStringLiteral("Concluído !"));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

[[gnu::cold]] void RegistrarFormulariosComissao()
{
    FormRegistry::registrar(QStringLiteral("TFrmComissaoMarca"), [] { return new TFrmComissaoMarca; });
    FormRegistry::registrar(QStringLiteral("TFrmComissaoGrupo"), [] { return new TFrmComissaoGrupo; });
    FormRegistry::registrar(QStringLiteral("TFrmComissaoProdutos"), [] { return new TFrmComissaoProdutos; });
    FormRegistry::registrar(QStringLiteral("TfrmAjusteComissao"), [] { return new TfrmAjusteComissao; });
    FormRegistry::registrar(QStringLiteral("TfrmAjusteComissaoGrupo"), [] { return new TfrmAjusteComissaoGrupo; });
}

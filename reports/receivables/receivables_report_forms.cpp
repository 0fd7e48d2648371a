#include "receivables_report_forms.h"

#include "card_reports.h"
#include "open_reports.h"
#include "receipts_reports.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct DefCadastro {
    const char *edit, *painel, *parametro, *pesquisa, *sql;
};

// the code edit, its name panel, the search form and the name of a code
const DefCadastro kCadastros[] = {
    {"txtCliente", "pnl_cliente", "CLIENTE", "TPESQUISA_CLIENTE", "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CODIGO"},
    {"txtEspecie", "pnl_especie", "ESPECIE", "TPESQUISA_ESPECIE",
     "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :CODIGO"},
    {"txtVendedor", "pnl_vendedor", "VENDEDOR", "TPESQUISA_VENDEDOR",
     "SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :CODIGO"},
    {"txtCidade", "pnl_praca", "CIDADE", "TPESQUISA_CIDADE", "SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CODIGO"},
    {"txtRegiao", "pnl_regiao", "REGIAO", "TPESQUISA_REGIAO",
     "SELECT DESCRICAO FROM REGIAO WHERE EMPRESA = :EMPRESA AND REGIAO = :CODIGO"},
    {"txtBanco", "pnl_banco", "BANCO", "TPESQUISA_BANCO", "SELECT NOME FROM BANCO WHERE BANCO = :CODIGO"},
    {"txtFicha", "pnl_ficha", "FICHA", "TPESQUISA_FICHA",
     "SELECT DESCRICAO FROM FICHA WHERE EMPRESA = :EMPRESA AND FICHA = :CODIGO"},
};

Connection *conexaoPrincipal() { return VIVudorov ? &VIVudorov->CONEXAO : nullptr; }

} // namespace

DonoRelatorioReceber::DonoRelatorioReceber(std::unique_ptr<RelatorioReceber> r)
    : rel_(std::move(r)), fonte_(conexaoPrincipal())
{
    rel_->setFonte(&fonte_);
}

FormRelatorioReceber::FormRelatorioReceber(const QString &classe, std::unique_ptr<RelatorioReceber> r,
                                           const QString &titulo, QWidget *parent)
    : DonoRelatorioReceber(std::move(r)), FormRelatorio(*rel_, titulo, parent)
{
    setObjectName(classe);
    rel_->contexto.EmpresaAtual = EmpresaAtual;
    rel_->contexto.EmpresaFantasia = EmpresaFantasia;
}

std::optional<QString> FormRelatorioReceber::nomeDoCodigo(Cadastro c, const QString &codigo)
{
    bool ok = false;
    const int v = codigo.trimmed().toInt(&ok);
    if (!ok || !VIVudorov)
        return std::nullopt;
    const DefCadastro &d = kCadastros[int(c)];
    Query q(&ConexaoDoFormulario(nullptr));
    q.setSQL(QString::fromLatin1(d.sql));
    q.setParam(QStringLiteral("CODIGO"), v);
    if (q.FindParam(QStringLiteral("EMPRESA")))
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return dbvalue::toString(q.value(q.fieldDefs().front().name)).trimmed();
}

QLineEdit *FormRelatorioReceber::codigo(Cadastro c, const QString &rotulo, const QString &painel)
{
    const DefCadastro &d = kCadastros[int(c)];
    CodigoRelatorio def;
    def.edit = QString::fromLatin1(d.edit);
    def.painel = painel.isEmpty() ? QString::fromLatin1(d.painel) : painel;
    def.rotulo = rotulo;
    def.parametro = QString::fromLatin1(d.parametro);
    def.vazioTodos = false;
    def.pesquisa = [form = QString::fromLatin1(d.pesquisa)] {
        RetornoPesquisa.clear();
        AbrirFormulario(form);
        return RetornoPesquisa;
    };
    def.consulta = [c](const QString &cod) { return nomeDoCodigo(c, cod); };
    QLineEdit *e = adicionarCodigo(def);
    ordem_.push_back(e);
    return e;
}

void FormRelatorioReceber::datas(const QString &inicio, const QString &fim, const QString &nomeInicio,
                                 const QString &nomeFim)
{
    lblDATAInicial->setText(inicio);
    lblDATAFinal->setText(fim);
    if (!nomeInicio.isEmpty())
        txtDTInicio->setObjectName(nomeInicio);
    if (!nomeFim.isEmpty())
        txtDTFinal->setObjectName(nomeFim);
    ordem_.push_back(txtDTInicio);
    ordem_.push_back(txtDTFinal);
}

void FormRelatorioReceber::semDatas()
{
    semDatas_ = true;
    setUsaPeriodo(false);
}

void FormRelatorioReceber::FormShow()
{
    FormRelatorio::FormShow();
    QList<QWidget *> ordem = ordem_;
    ordem << cmdImprimir << cmdSair;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    ordem.front()->setFocus();
}

bool FormRelatorioReceber::FormKeyDown(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier;
    if (enter) {
        QWidget *f = focusWidget();
        if (auto *b = qobject_cast<QPushButton *>(f)) {
            b->click();
            return true;
        }
        if (f == txtDTFinal && enterImprime_) {
            Imprimir();
            return true;
        }
        if (f && f == semCadastro_) {
            const auto nome = nomeDoCodigo(Cadastro::Vendedor, semCadastro_->text());
            if (!nome) {
                painel(semCadastro_->objectName())->setText(QStringLiteral("SEM CADASTRO"));
                semCadastro_->setFocus();
                return true;
            }
        }
    }
    return FormRelatorio::FormKeyDown(e);
}

// ------------------------------------------------------------------ the panels

template <class R, class... A>
std::unique_ptr<RelatorioReceber> novo(A... a)
{
    return std::make_unique<R>(a...);
}

TRELRECEBER_CLIENTE::TRELRECEBER_CLIENTE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_CLIENTE"), novo<RelatorioReceberCliente>(false),
                           QStringLiteral("Contas a receber"), parent)
{
    codigo(Cadastro::Cliente, QStringLiteral("Cliente"));
    datas(QStringLiteral("Período"), QStringLiteral("Até"));
}

TRELRECEBER_CLIENTE_ESPECIE::TRELRECEBER_CLIENTE_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_CLIENTE_ESPECIE"), novo<RelatorioReceberCliente>(true),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Cliente, QStringLiteral("CLIENTE"));
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBERPERIODO::TRELRECEBERPERIODO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBERPERIODO"), novo<RelatorioReceberPeriodo>(),
                           QStringLiteral("Contas a Receber"), parent)
{
    datas(QStringLiteral("Vencimento"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"),
          QStringLiteral("txtDTFInal"));
    enterNaDataFinalImprime();
}

TRELRECEBER_SINTETICO::TRELRECEBER_SINTETICO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_SINTETICO"), novo<RelatorioReceberSintetico>(),
                           QStringLiteral("Contas a receber"), parent)
{
    semDatas();
}

TRELRECEBER_VENDEDOR::TRELRECEBER_VENDEDOR(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENDEDOR"),
                           novo<RelatorioReceberVendedor>(RelatorioReceberVendedor::Tipo::PorEspecie),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Vendedor, QStringLiteral("VENDEDOR"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_VENDEDOR_ESPECIE::TRELRECEBER_VENDEDOR_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENDEDOR_ESPECIE"),
                           novo<RelatorioReceberVendedor>(RelatorioReceberVendedor::Tipo::UmaEspecie),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Vendedor, QStringLiteral("VENDEDOR"));
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_VENDEDOR_ATRASADA::TRELRECEBER_VENDEDOR_ATRASADA(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENDEDOR_ATRASADA"),
                           novo<RelatorioReceberVendedor>(RelatorioReceberVendedor::Tipo::Atrasadas),
                           QStringLiteral("Contas Vencidas"), parent)
{
    codigo(Cadastro::Vendedor, QStringLiteral("Vendedor"));
    semDatas();
}

TRELRECEBER_ESPECIE::TRELRECEBER_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_ESPECIE"),
                           novo<RelatorioReceberAtributo>(RelatorioReceberAtributo::Tipo::Especie),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_PRACA::TRELRECEBER_PRACA(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_PRACA"),
                           novo<RelatorioReceberAtributo>(RelatorioReceberAtributo::Tipo::Praca),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Cidade, QStringLiteral("PRAÇA"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_REGIAO::TRELRECEBER_REGIAO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_REGIAO"),
                           novo<RelatorioReceberAtributo>(RelatorioReceberAtributo::Tipo::Regiao),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Regiao, QStringLiteral("Região"));
    datas(QStringLiteral("Período"), QStringLiteral("Até"));
}

TRELRECEBER_BANCO::TRELRECEBER_BANCO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_BANCO"), novo<RelatorioReceberBanco>(),
                           QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Banco, QStringLiteral("BANCO"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"), QStringLiteral("txtDTInicial"), QStringLiteral("txtDTFInal"));
}

TRELRECEBER_VENCIDAS_COBRANCA::TRELRECEBER_VENCIDAS_COBRANCA(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENCIDAS_COBRANCA"),
                           novo<RelatorioReceberVencidas>(RelatorioReceberVencidas::Tipo::Cobranca),
                           QStringLiteral("RELATÓRIO - COBRANÇA"), parent)
{
    semDatas();
}

TRELRECEBER_PROTESTO::TRELRECEBER_PROTESTO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_PROTESTO"),
                           novo<RelatorioReceberVencidas>(RelatorioReceberVencidas::Tipo::Protesto),
                           QStringLiteral("TITULOS EM PROTESTO"), parent)
{
    semDatas();
}

TRELRECEBIDASPERIODO::TRELRECEBIDASPERIODO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDASPERIODO"),
                           novo<RelatorioRecebidas>(RelatorioRecebidas::Tipo::PorEspecie),
                           QStringLiteral("Contas Recebidas"), parent)
{
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELRECEBIDAS_CLIENTE::TRELRECEBIDAS_CLIENTE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_CLIENTE"),
                           novo<RelatorioRecebidas>(RelatorioRecebidas::Tipo::Cliente),
                           QStringLiteral("Contas Recebidas"), parent)
{
    codigo(Cadastro::Cliente, QStringLiteral("Cliente"));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELRECEBIDAS_ESPECIE::TRELRECEBIDAS_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_ESPECIE"),
                           novo<RelatorioRecebidas>(RelatorioRecebidas::Tipo::Especie),
                           QStringLiteral("CONTAS RECEBIDAS"), parent)
{
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBIDAS_VENDEDOR::TRELRECEBIDAS_VENDEDOR(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_VENDEDOR"), novo<RelatorioRecebidasVendedor>(),
                           QStringLiteral("CONTAS RECEBIDAS"), parent)
{
    semCadastro(codigo(Cadastro::Vendedor, QStringLiteral("Vendedor")));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELRECEBIDAS_ATRASADO::TRELRECEBIDAS_ATRASADO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_ATRASADO"),
                           novo<RelatorioRecebidas>(RelatorioRecebidas::Tipo::Atrasadas),
                           QStringLiteral("Recebidas com Atraso"), parent)
{
    datas(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    CodigoRelatorio dias;
    dias.edit = QStringLiteral("txtDias");
    dias.painel = QStringLiteral("pnl_dias");
    dias.rotulo = QStringLiteral("Dias Atraso >=");
    dias.parametro = QStringLiteral("ATRASO");
    dias.vazioTodos = false;
    QLineEdit *e = adicionarCodigo(dias);
    e->setText(QStringLiteral("30"));
    painel(dias.edit)->hide();
    emOrdem(e);
}

TRELSALDOFICHA_ANALITICO::TRELSALDOFICHA_ANALITICO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELSALDOFICHA_ANALITICO"), novo<RelatorioSaldoFichas>(),
                           QStringLiteral("Saldos"), parent)
{
    semDatas();
}

TRELFicha::TRELFicha(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELFicha"), novo<RelatorioFicha>(), QStringLiteral("Extrato Ficha"), parent)
{
    txtFicha = codigo(Cadastro::Ficha, QStringLiteral("Ficha"));
    pnl_cliente = new QLabel(Box);
    pnl_cliente->setObjectName(QStringLiteral("pnl_cliente"));
    pnl_cliente->setFrameShape(QFrame::Box);
    if (auto *l = qobject_cast<QVBoxLayout *>(Box->layout()))
        l->insertWidget(2, pnl_cliente);
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
    enterNaDataFinalImprime();
}

void TRELFicha::FormShow()
{
    FormRelatorioReceber::FormShow();
    if (FichaSelecionada != 0) {
        txtFicha->setText(QString::number(FichaSelecionada));
        painel(QStringLiteral("txtFicha"))->setText(nomeDoCodigo(Cadastro::Ficha, txtFicha->text()).value_or(QString()));
    }
}

bool TRELFicha::FormKeyDown(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier;
    if (enter && focusWidget() == txtFicha) {
        pnl_cliente->clear();
        const auto nome = nomeDoCodigo(Cadastro::Ficha, txtFicha->text());
        if (!nome) {
            painel(QStringLiteral("txtFicha"))->clear();
            Dialogs::Warning(QStringLiteral("Atenção: Ficha Não Encontrada !!!"));
            txtFicha->setFocus();
            return true;
        }
        Query q(&ConexaoDoFormulario(nullptr));
        q.setSQL(QStringLiteral("SELECT F.CLIENTE, C.RAZAO FROM FICHA F LEFT JOIN CLIENTE C ON C.CLIENTE = F.CLIENTE "
                                "WHERE F.EMPRESA = :EMPRESA AND F.FICHA = :FICHA"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("FICHA"), txtFicha->text().trimmed().toInt());
        q.Open();
        if (!q.IsEmpty())
            pnl_cliente->setText(Zeros(q.value(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-")
                                 + dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed());
    }
    return FormRelatorioReceber::FormKeyDown(e);
}

#include "order_remittance_form.h"

#include "kit_bank_form_files.h"
#include "order_remittance.h"
#include "remittance_messages.h"

#include "banking/slipkit/bankfiles/kit_files.h"
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const QString kData = QStringLiteral("dd/MM/yyyy");
QString valor(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }
// a bank without a CNAB 240 writer of its own sends the slip kit's CNAB 400 file
bool pelaKit(int banco) { return !FamiliaDoBanco(banco) && BancoGeraRemessa(CodigoBancoKit(banco)); }
QString layoutDoBanco(int banco) { return pelaKit(banco) ? QStringLiteral("CNAB400") : QStringLiteral("CNAB240"); }
} // namespace

TFrmPedidoBoleto::TFrmPedidoBoleto(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TFrmPedidoBoleto"));
    setCaption(QStringLiteral("Boleto Bancário"));
    setKeyPreview(true);

    box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("box"));
    txtPedido = new QLineEdit(box);
    txtPedido->setObjectName(QStringLiteral("txtPedido"));
    txtSequencia = new QLineEdit(QStringLiteral("1"), box);
    txtSequencia->setObjectName(QStringLiteral("txtSequencia"));
    txtSequencia->setReadOnly(true); // the number of the instalments' slip setup
    txtArquivo = new QLineEdit(box);
    txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
    txtArquivo->setReadOnly(true);
    Button1 = BotaoForm(box, "Button1", QStringLiteral("Gerar CNAB240"));
    dbgCobranca = new QTableWidget(0, 25, box);
    dbgCobranca->setObjectName(QStringLiteral("dbgCobranca"));
    dbgCobranca->setHorizontalHeaderLabels(
        {QStringLiteral("Cliente"), QStringLiteral("Pessoa"), QStringLiteral("Razão"), QStringLiteral("Fantasia"),
         QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("Endereço"), QStringLiteral("Número"),
         QStringLiteral("CEP"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
         QStringLiteral("Emissão"), QStringLiteral("Documento"), QStringLiteral("Fatura"), QStringLiteral("Parcela"),
         QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Agência"), QStringLiteral("Digito"),
         QStringLiteral("Conta"), QStringLiteral("Digito"), QStringLiteral("Convênio"), QStringLiteral("Juro Mora"),
         QStringLiteral("Multa")});
    dbgCobranca->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: blue; color: white; }"));
    dbgCobranca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCobranca->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCobranca->verticalHeader()->hide();
    sb = new QLabel(this);
    sb->setObjectName(QStringLiteral("sb"));

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pedido"), box));
    linha->addWidget(txtPedido);
    linha->addWidget(new QLabel(QStringLiteral("Sequência"), box));
    linha->addWidget(txtSequencia);
    linha->addWidget(new QLabel(QStringLiteral("Arquivo CNAB"), box));
    linha->addWidget(txtArquivo, 1);
    linha->addWidget(Button1);
    auto *dentro = new QVBoxLayout(box);
    dentro->addLayout(linha);
    dentro->addWidget(dbgCobranca, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addWidget(sb);
    resize(1000, 500);

    connect(Button1, &QPushButton::clicked, this, [this] { Gerar(); });
}

void TFrmPedidoBoleto::FormShow()
{
    txtPedido->setText(QString::number(PedidoSelecionado));
    txtArquivo->setText(QDir::toNativeSeparators(QDir(PastaRemessa()).filePath(QStringLiteral("CNAB240.txt"))));
    txtPedido->setFocus();
    Form::FormShow();
}

bool TFrmPedidoBoleto::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtPedido && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        CarregarPedido();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TFrmPedidoBoleto::CarregarPedido()
{
    bool ok = false;
    const int pedido = txtPedido->text().trimmed().toInt(&ok);
    cobranca_ = ok ? SelecionarParcelasPedido(VIVudorov->CONEXAO, EmpresaAtual, pedido) : std::vector<ParcelaRemessa>{};
    dbgCobranca->setRowCount(int(cobranca_.size()));
    for (int i = 0; i < int(cobranca_.size()); ++i) {
        const ParcelaRemessa &p = cobranca_[size_t(i)];
        const QStringList c = {QString::number(p.cliente), p.clientePessoa, p.clienteNome, p.clienteFantasia,
                               p.clienteCPF, p.clienteCNPJ, p.clienteEndereco, QString::number(p.clienteNumero),
                               p.clienteCEP, p.clienteBairro, p.clienteCidade, p.clienteUF,
                               p.emissao.toString(kData), p.documento, QString::number(p.fatura),
                               QString::number(p.parcela), valor(p.valor), p.vencimento.toString(kData), p.agencia,
                               p.agenciaDigito, p.conta, p.contaDigito, p.convenio, valor(p.juroMora), valor(p.multa)};
        for (int k = 0; k < c.size(); ++k)
            dbgCobranca->setItem(i, k, new QTableWidgetItem(c[k]));
    }
    if (!cobranca_.empty()) {
        dbgCobranca->setCurrentCell(0, 0);
        const BoletoArquivo b = LerBoletoArquivo(VIVudorov->CONEXAO, EmpresaAtual, cobranca_.front().codigoCobranca);
        txtSequencia->setText(QString::number(std::max(1, b.remessa)));
        txtArquivo->setText(QDir::toNativeSeparators(
            QDir(PastaRemessa())
                .filePath(NomeArquivoPedido(cobranca_.front(), std::max(1, b.remessa), layoutDoBanco(b.banco)))));
    }
    sb->setText(QStringLiteral("%1 parcela(s) em aberto").arg(cobranca_.size()));
}

void TFrmPedidoBoleto::Gerar()
{
    const int linha = dbgCobranca->currentRow();
    if (cobranca_.empty() || linha < 0 || linha >= int(cobranca_.size())) {
        Dialogs::Information(QStringLiteral("CNAB Não Programado para o banco :"));
        txtPedido->setFocus();
        return;
    }
    const ParcelaRemessa &atual = cobranca_[size_t(linha)];
    const auto r = GerarRemessaComAviso([&] {
        if (pelaKit(atual.banco))
            return GravarRemessaKit(
                VIVudorov->CONEXAO, EmpresaAtual, LerBoletoArquivo(VIVudorov->CONEXAO, EmpresaAtual, atual.codigoCobranca),
                cobranca_, laCNAB400, PastaRemessa(),
                [&](int sequencia) { return NomeArquivoPedido(atual, sequencia, layoutDoBanco(atual.banco)); },
                QDateTime::currentDateTime());
        return GerarRemessaPedido(VIVudorov->CONEXAO, EmpresaAtual, cobranca_, atual, PastaRemessa(),
                                  QDate::currentDate(), Deployment::current().value(QStringLiteral("CONVENIO_CNAB240")));
    });
    if (r) {
        txtArquivo->setText(QDir::toNativeSeparators(r->caminho));
        txtSequencia->setText(QString::number(r->sequencia + 1));
    }
    txtPedido->setFocus();
}

[[gnu::cold]] void RegistrarRemessaPedido()
{
    FormRegistry::registrar(QStringLiteral("TFrmPedidoBoleto"), [] { return new TFrmPedidoBoleto; });
}

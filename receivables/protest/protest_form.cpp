#include "protest_form.h"

#include "receivables/settlement_format.h"
#include "receivables/statement/statement_rules.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }

QDate dataDigitada(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

ReferenciaProtesto LerReferenciaProtesto(Connection &c, int empresa, const FaturaCobranca &f)
{
    ReferenciaProtesto r;
    Query cidade(&c);
    cidade.setSQL(QStringLiteral("SELECT CIDADE, DESCRICAO, CARTORIO, VLR_PROTESTO FROM CIDADE WHERE CIDADE = :CIDADE"));
    cidade.setParam(QStringLiteral("CIDADE"), f.protestoCidade);
    cidade.Open();
    if (f.protestoCidade == 0 || cidade.IsEmpty()) {
        r.avisos << QStringLiteral("Falta informar a praça de protesto no cadastro do cliente !!!");
    } else {
        r.praca = dbvalue::toString(cidade.value(QStringLiteral("DESCRICAO"))).trimmed();
        r.cartorio = dbvalue::toString(cidade.value(QStringLiteral("CARTORIO"))).trimmed();
        r.taxaRegistro = dbvalue::toDecimal(cidade.value(QStringLiteral("VLR_PROTESTO")));
        if (r.taxaRegistro.isZero())
            r.avisos << QStringLiteral("Falta informar o valor da taxa de protesto para cidade [") +
                            QString::number(f.protestoCidade) + QStringLiteral("]-") + r.praca;
    }
    Query boleto(&c);
    boleto.setSQL(QStringLiteral("SELECT TAXA_PROTESTO FROM BOLETO WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = "
                                 ":CODIGO_COBRANCA"));
    boleto.setParam(QStringLiteral("EMPRESA"), empresa);
    boleto.setParam(QStringLiteral("CODIGO_COBRANCA"), f.codigoCobranca);
    boleto.Open();
    if (f.codigoCobranca == 0 || boleto.IsEmpty()) {
        r.avisos << QStringLiteral("Falta o código da cobrança na fatura !!!");
    } else {
        r.taxaBanco = dbvalue::toDecimal(boleto.value(QStringLiteral("TAXA_PROTESTO")));
        if (r.taxaBanco.isZero())
            r.avisos << QStringLiteral("Falta informar o valor da taxa de emissão de protesto no cadastro de boletos !!!");
    }
    return r;
}

TPROTESTO_RECEBER::TPROTESTO_RECEBER(QWidget *parent)
    : FormFaturaCobranca({"TPROTESTO_RECEBER", "MANUTENÇÃO DE TITULOS A RECEBER", "Número Fatura",
                        "Atenção: Grave as Informações !"},
                       parent)
{
    lblCliente = valor("lblCliente", "Cliente");
    lblEmissao = valor("lblEmissao", "Emissão");
    lblVencimento = valor("lblVencimento", "Vencimento");
    lblValor = valor("lblValor", "Valor");
    lblAtraso = valor("lblAtraso", "Dias atraso");
    lblJuros = valor("lblJuros", "Juros");
    cbProtesto = new QComboBox(this);
    cbProtesto->setObjectName(QStringLiteral("cbProtesto"));
    cbProtesto->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    linha("Protestado", cbProtesto);
    auto edit = [this](const char *nome, const char *rotulo, int largura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(largura);
        linha(rotulo, e);
        return e;
    };
    txtDataProtesto = edit("txtDataProtesto", "Data Protesto", 10);
    txtTaxaBanco = edit("txtTaxaBanco", "Taxa Bancária Emissão Protesto", 15);
    txtTaxaCartorio = edit("txtTaxaCartorio", "Taxa Cartório Registrar Protesto", 15);
    txtAnotacao = edit("txtAnotacao", "Anotação", 255);

    auto *box = new QGroupBox(QStringLiteral("Informações Complementares"), this);
    auto *g = new QGridLayout(box);
    auto ref = [&](const char *nome, const char *rotulo) {
        QLabel *l = RotuloValor(box, nome);
        const int r = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), box), r, 0);
        g->addWidget(l, r, 1);
        return l;
    };
    lblPraca = ref("lblPraca", "Cidade");
    lblCartorio = ref("lblCartorio", "Cartório");
    lblVlrTaxaProtesto = ref("lblVlrTaxaProtesto", "Valor Registro Protesto");
    lblVlrTaxaBanco = ref("lblVlrTaxaBanco", "Valor Taxa Bancária");
    lblAvisos = RotuloValor(box, "lblAvisos");
    lblAvisos->setWordWrap(true);
    g->addWidget(lblAvisos, g->rowCount(), 0, 1, 2);
    campos()->addWidget(box, campos()->rowCount(), 0, 1, 2);
}

void TPROTESTO_RECEBER::aoCarregar()
{
    referencia_ = lida_.existe ? LerReferenciaProtesto(conexao(), EmpresaAtual, lida_) : ReferenciaProtesto{};
}

void TPROTESTO_RECEBER::mostrar()
{
    const FaturaCobranca &f = lida_;
    const int atraso = f.existe ? DiasAtraso(f.vencimento, QDate::currentDate()) : 0;
    lblCliente->setText(f.nomeCliente());
    lblEmissao->setText(TextoData(f.emissao));
    lblVencimento->setText(TextoData(f.vencimento));
    lblValor->setText(f.existe ? TextoDinheiro(f.valor) : QString());
    lblAtraso->setText(f.existe ? QString::number(atraso) : QString());
    lblJuros->setText(f.existe ? TextoDinheiro(JurosAtraso(f.valor, f.juroMora, atraso)) : QString());
    if (!editando()) {
        cbProtesto->setCurrentIndex(f.protesto == QLatin1String("S") ? 0 : (f.existe ? 1 : -1));
        txtDataProtesto->setText(TextoData(f.protestoData));
        txtTaxaBanco->setText(f.existe ? TextoDinheiro(f.taxaProtestoBanco) : QString());
        txtTaxaCartorio->setText(f.existe ? TextoDinheiro(f.taxaCartorioCidade) : QString());
        txtAnotacao->setText(f.anotacaoProtesto);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cbProtesto, txtDataProtesto, txtTaxaBanco, txtTaxaCartorio, txtAnotacao})
        w->setEnabled(editando());
    const ReferenciaProtesto &r = referencia_;
    lblPraca->setText(r.praca);
    lblCartorio->setText(r.cartorio);
    lblVlrTaxaProtesto->setText(r.praca.isEmpty() ? QString() : TextoDinheiro(r.taxaRegistro));
    lblVlrTaxaBanco->setText(f.existe ? TextoDinheiro(r.taxaBanco) : QString());
    lblAvisos->setText(r.avisos.join(QLatin1Char('\n')));
}

bool TPROTESTO_RECEBER::gravar()
{
    FaturaCobranca nova = lida_;
    nova.protesto = cbProtesto->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    const QString data = txtDataProtesto->text().trimmed();
    nova.protestoData = dataDigitada(data);
    if (!data.isEmpty() && !nova.protestoData.isValid()) {
        Dialogs::Information(QStringLiteral("Data de protesto inválida !!!"));
        txtDataProtesto->setFocus();
        return false;
    }
    const auto banco = ValorDigitado(txtTaxaBanco->text());
    const auto cartorio = ValorDigitado(txtTaxaCartorio->text());
    if (!banco || !cartorio || *banco < Decimal() || *cartorio < Decimal()) {
        Dialogs::Information(QStringLiteral("Informe um valor válido para a taxa !!!"));
        (!banco || *banco < Decimal() ? txtTaxaBanco : txtTaxaCartorio)->setFocus();
        return false;
    }
    nova.taxaProtestoBanco = ArredondarDinheiro(*banco);
    nova.taxaCartorioCidade = ArredondarDinheiro(*cartorio);
    nova.anotacaoProtesto = txtAnotacao->text().trimmed();
    try {
        if (!GravarProtesto(conexao(), EmpresaAtual, lida_, nova)) {
            Dialogs::Information(QString::fromUtf8(kAvisoAlteradoOutroUsuario));
            return false;
        }
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    return true;
}

bool TPROTESTO_RECEBER::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && editando() && focusWidget() == cbProtesto)
        txtDataProtesto->setText(TextoData(QDate::currentDate()));
    return FormNotaCobranca::FormKeyDown(e);
}

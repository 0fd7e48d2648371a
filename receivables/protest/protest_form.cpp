#include "protest_form.h"

#include "receivables/collection_notes/note_form_base.h"
#include "receivables/settlement_format.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/forms/field_layout.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }

// the receivable side of the protest form
const LadoProtesto &ladoProtestoReceber()
{
    static const LadoProtesto lado{
        .classe = "TPROTESTO_RECEBER", .titulo = "MANUTENÇÃO DE TITULOS A RECEBER", .rotuloNumero = "Número Fatura",
        .nomeNumero = "txtCodigo", .rotuloParte = "Cliente", .nomeParte = "lblCliente",
        .rotuloAtraso = "Dias atraso", .sufixoAtraso = nullptr, .nomeProtesto = "cbProtesto",
        .nomeData = "txtDataProtesto", .vazioComoNao = true, .enterNoProtestoPoeHoje = true,
        .abreComSelecionada = true, .naoLocalizado = CaixaProtesto::Informacao,
        .dataInvalida = "Data de protesto inválida !!!", .caixaDataInvalida = CaixaProtesto::Informacao,
        .avisoFechar = "Atenção: Grave as Informações !",
        .alteradoOutro = kAvisoAlteradoOutroUsuario, .caixaAlterado = CaixaProtesto::Informacao,
        .recusaMantemEdicao = true, .extrato = "TEXTRATO_CLIENTE", .parteSelecionada = &ClienteSelecionado,
        .extratoDevolveFatura = true, .faturaSelecionada = &FaturaReceber
    };
    return lado;
}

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
    : FormularioProtesto(ladoProtestoReceber(), parent), lblCliente(lblParte)
{
    auto edit = [this](const char *nome, const char *rotulo, int largura) {
        auto *e = new QLineEdit(pagina());
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(largura);
        linha(rotulo, e);
        return e;
    };
    txtTaxaBanco = edit("txtTaxaBanco", "Taxa Bancária Emissão Protesto", 15);
    txtTaxaCartorio = edit("txtTaxaCartorio", "Taxa Cartório Registrar Protesto", 15);
    txtAnotacao = edit("txtAnotacao", "Anotação", 255);

    auto *box = new QGroupBox(QStringLiteral("Informações Complementares"), pagina());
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
    campos()->adicionarBloco(box, LarguraCampo::Coluna);
    MostrarDoLado();
}

ParcelaProtesto TPROTESTO_RECEBER::Ler(long long fatura)
{
    fatura_ = LerFaturaCobranca(conexao(), EmpresaAtual, fatura);
    referencia_ = fatura_.existe ? LerReferenciaProtesto(conexao(), EmpresaAtual, fatura_) : ReferenciaProtesto{};
    const FaturaCobranca &f = fatura_;
    return {.existe = f.existe, .fatura = f.fatura, .titulo = f.receber, .parcela = f.parcela, .parte = f.cliente,
            .nomeParte = f.existe ? f.nomeCliente() : QString(), .emissao = f.emissao, .vencimento = f.vencimento,
            .valor = f.valor, .juroMora = f.juroMora, .protesto = f.protesto, .dataProtesto = f.protestoData};
}

void TPROTESTO_RECEBER::MostrarDoLado()
{
    const FaturaCobranca &f = fatura_;
    if (!editando()) {
        txtTaxaBanco->setText(f.existe ? TextoDinheiro(f.taxaProtestoBanco) : QString());
        txtTaxaCartorio->setText(f.existe ? TextoDinheiro(f.taxaCartorioCidade) : QString());
        txtAnotacao->setText(f.anotacaoProtesto);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtTaxaBanco, txtTaxaCartorio, txtAnotacao})
        w->setEnabled(editando());
    const ReferenciaProtesto &r = referencia_;
    lblPraca->setText(r.praca);
    lblCartorio->setText(r.cartorio);
    lblVlrTaxaProtesto->setText(r.praca.isEmpty() ? QString() : TextoDinheiro(r.taxaRegistro));
    lblVlrTaxaBanco->setText(f.existe ? TextoDinheiro(r.taxaBanco) : QString());
    lblAvisos->setText(r.avisos.join(QLatin1Char('\n')));
}

bool TPROTESTO_RECEBER::ValidarDoLado()
{
    const auto banco = ValorDigitado(txtTaxaBanco->text());
    const auto cartorio = ValorDigitado(txtTaxaCartorio->text());
    if (!banco || !cartorio || *banco < Decimal() || *cartorio < Decimal()) {
        Dialogs::Information(QStringLiteral("Informe um valor válido para a taxa !!!"));
        (!banco || *banco < Decimal() ? txtTaxaBanco : txtTaxaCartorio)->setFocus();
        return false;
    }
    taxaBanco_ = ArredondarDinheiro(*banco);
    taxaCartorio_ = ArredondarDinheiro(*cartorio);
    return true;
}

bool TPROTESTO_RECEBER::GravarDoLado(const QString &protesto, const QDate &data)
{
    FaturaCobranca nova = fatura_;
    nova.protesto = protesto;
    nova.protestoData = data;
    nova.taxaProtestoBanco = taxaBanco_;
    nova.taxaCartorioCidade = taxaCartorio_;
    nova.anotacaoProtesto = txtAnotacao->text().trimmed();
    return GravarProtesto(conexao(), EmpresaAtual, fatura_, nova);
}

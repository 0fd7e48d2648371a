#include "protest_form.h"

#include "cash/settlement_common.h"
#include "cash/settlement_format.h"
#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

int ParcelaProtesto::atraso(const QDate &hoje) const { return DiasAtraso(vencimento, hoje); }

Decimal ParcelaProtesto::juros(const QDate &hoje) const
{
    return ArredondarDinheiro(JurosAtraso(valor, juroMora, atraso(hoje)));
}

ParcelaProtesto LerParcelaProtesto(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT PA.FATURA, PA.PAGAR, PA.PARCELA, PA.VALOR, PA.VENCIMENTO, PA.PROTESTO, PA.DATA_PROTESTO, P.EMISSAO, "
        "P.FORNECEDOR, F.RAZAO, FP.JURO_MORA FROM PAGAR_PARCELA PA JOIN PAGAR P ON P.PAGAR = PA.PAGAR "
        "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = P.FORNECEDOR LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.PLANO "
        "WHERE PA.FATURA = :FATURA AND P.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    ParcelaProtesto p;
    if (q.IsEmpty())
        return p;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    p.existe = true;
    p.fatura = int(dbvalue::toInt(v("FATURA")));
    p.pagar = int(dbvalue::toInt(v("PAGAR")));
    p.parcela = int(dbvalue::toInt(v("PARCELA")));
    p.valor = dbvalue::toDecimal(v("VALOR"));
    p.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    p.protesto = dbvalue::toString(v("PROTESTO")).trimmed();
    p.dataProtesto = dbvalue::isNull(v("DATA_PROTESTO")) ? QDate() : dbvalue::toDate(v("DATA_PROTESTO"));
    p.emissao = dbvalue::toDate(v("EMISSAO"));
    p.juroMora = dbvalue::toDecimal(v("JURO_MORA"));
    p.codigoFornecedor = int(dbvalue::toInt(v("FORNECEDOR")));
    p.fornecedor = PadL(QString::number(p.codigoFornecedor), 5, QLatin1Char('0')) + QLatin1Char('-') +
                   dbvalue::toString(v("RAZAO")).trimmed();
    return p;
}

bool GravarProtesto(Connection &c, int empresa, const ParcelaProtesto &lida, const QString &protesto,
                    const QDate &dataProtesto)
{
    TransactionScope ts(c);
    Query q(&c);
    q.setSQL(QStringLiteral(
        "UPDATE PAGAR_PARCELA SET PROTESTO = :PROTESTO, DATA_PROTESTO = :DATA WHERE PAGAR = :PAGAR AND "
        "PARCELA = :PARCELA AND PAGAR IN (SELECT P.PAGAR FROM PAGAR P WHERE P.EMPRESA = :EMPRESA) AND "
        "COALESCE(PROTESTO, '') = :LIDO AND COALESCE(DATA_PROTESTO, DATE '1900-01-01') = :DATA_LIDA"));
    q.setParam(QStringLiteral("PROTESTO"), protesto.left(1));
    q.setParam(QStringLiteral("DATA"), dataProtesto.isValid() ? QVariant(dataProtesto) : QVariant());
    q.setParam(QStringLiteral("PAGAR"), lida.pagar);
    q.setParam(QStringLiteral("PARCELA"), lida.parcela);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("LIDO"), lida.protesto);
    q.setParam(QStringLiteral("DATA_LIDA"), lida.dataProtesto.isValid() ? lida.dataProtesto : QDate(1900, 1, 1));
    const bool gravou = ExecutarAguardando(q) == 1;
    if (gravou)
        ts.commit();
    return gravou;
}

TPROTESTO_PAGAR::TPROTESTO_PAGAR(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TPROTESTO_PAGAR"));
    setCaption(QStringLiteral("MANUTENÇÃO DE TITULOS A PAGAR"));
    setNavigationKeys(true);
    acoes = new ActionList(this, QStringLiteral("ActionList1"));
    AdicionarAcoesPadrao(acoes, {3, 5, 6, 7, 9});
    acoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };
    QToolBar *barra = BarraAcoes(this, acoes,
                                 {{"BT_Alterar", 3}, {"BT_Gravar", 5}, {"BT_Cancelar", 6}, {"BT_Consultar", 7}, {"BT_Sair", 9}});
    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    auto linha = [&](const char *rotulo, QWidget *controle, QWidget *aoLado = nullptr) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), pagina);
        l->setBuddy(controle);
        linhas->adicionarLinha(l, controle, LarguraCampo::Natural, aoLado);
    };
    txtNumero = new QLineEdit(pagina);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setMaximumWidth(110);
    lblFornecedor = RotuloValor(pagina, "lblFornecedor");
    lblEmissao = RotuloValor(pagina, "lblEmissao");
    lblValor = RotuloValor(pagina, "lblValor");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblAtraso = RotuloValor(pagina, "lblAtraso");
    lblJuros = RotuloValor(pagina, "lblJuros");
    dbDataProtesto = new QLineEdit(pagina);
    dbDataProtesto->setObjectName(QStringLiteral("dbDataProtesto"));
    dbDataProtesto->setInputMask(QStringLiteral("99/99/9999;_"));
    dbDataProtesto->setMaximumWidth(110);
    cbProtestado = new QComboBox(pagina);
    cbProtestado->setObjectName(QStringLiteral("cbProtestado"));
    cbProtestado->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    cbProtestado->setCurrentIndex(-1);
    linha("Número", txtNumero);
    linha("Fornecedor", lblFornecedor);
    linha("Emissão", lblEmissao);
    linha("Valor", lblValor);
    linha("Vencimento", lblVencimento);
    linha("Atraso", lblAtraso, new QLabel(QStringLiteral("dias"), pagina));
    linha("Juros", lblJuros);
    linha("Data Protesto", dbDataProtesto);
    linha("Protestado", cbProtestado);
    auto *v = new QVBoxLayout(this);
    v->addWidget(barra);
    v->addWidget(pagina, 1);
    mostrar();
}

void TPROTESTO_PAGAR::atualizarBotoes()
{
    acoes->byTag(3)->setEnabled(!editando_ && lida_.existe);
    acoes->byTag(5)->setEnabled(editando_);
    acoes->byTag(6)->setEnabled(editando_);
    acoes->byTag(7)->setEnabled(true);
    acoes->byTag(9)->setEnabled(!editando_);
    dbDataProtesto->setReadOnly(!editando_);
    cbProtestado->setEnabled(editando_);
    txtNumero->setReadOnly(editando_);
}

void TPROTESTO_PAGAR::mostrar()
{
    const ParcelaProtesto &p = lida_;
    const QDate hoje = QDate::currentDate();
    lblFornecedor->setText(p.existe ? p.fornecedor : QString());
    lblEmissao->setText(TextoData(p.emissao));
    lblValor->setText(p.existe ? TextoDinheiro(p.valor) : QString());
    lblVencimento->setText(TextoData(p.vencimento));
    lblAtraso->setText(p.existe ? QString::number(p.atraso(hoje)) : QString());
    lblJuros->setText(p.existe ? TextoDinheiro(p.juros(hoje)) : QString());
    dbDataProtesto->setText(TextoData(p.dataProtesto));
    cbProtestado->setCurrentIndex(p.protesto == QLatin1String("S") ? 0 : p.protesto == QLatin1String("N") ? 1 : -1);
    atualizarBotoes();
}

void TPROTESTO_PAGAR::carregar()
{
    lida_ = LerParcelaProtesto(VIVudorov->CONEXAO, EmpresaAtual, txtNumero->text().trimmed().toInt());
    mostrar();
    if (!lida_.existe) {
        Dialogs::Warning(QStringLiteral("Registro não localizado !!!"));
        txtNumero->setFocus();
    }
}

void TPROTESTO_PAGAR::Manutencao(int tag)
{
    switch (tag) {
    case 3:
        if (lida_.existe) {
            editando_ = true;
            atualizarBotoes();
            dbDataProtesto->setFocus();
        }
        break;
    case 5: {
        if (!editando_)
            break;
        const QString texto = dbDataProtesto->text();
        const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid() && texto != QLatin1String("//")) {
            Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(texto));
            dbDataProtesto->setFocus();
            break;
        }
        const QString protesto = cbProtestado->currentIndex() < 0 ? QString() : cbProtestado->currentText().left(1);
        bool gravou = false;
        try {
            Connection &c = VIVudorov->CONEXAO;
            gravou = RepetirEmConflito(c, [&] { return GravarProtesto(c, EmpresaAtual, lida_, protesto, data); });
        } catch (const DbError &e) {
            Dialogs::Error(e.message());
            break;
        }
        if (!gravou)
            Dialogs::Warning(RegistroAlteradoPorOutroUsuario().message());
        editando_ = false;
        lida_ = LerParcelaProtesto(VIVudorov->CONEXAO, EmpresaAtual, lida_.fatura);
        mostrar();
        break;
    }
    case 6:
        if (editando_ && Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            editando_ = false;
            mostrar();
        }
        break;
    case 7:
        if (lida_.existe)
            FornecedorSelecionado = lida_.codigoFornecedor;
        AbrirFormulario(QStringLiteral("TEXTRATO_FORNECEDOR"));
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
}

bool TPROTESTO_PAGAR::FormCloseQuery()
{
    if (editando_) {
        Dialogs::Warning(QStringLiteral("ATENÇÃO: GRAVE AS INFORMAÇÕES !"));
        return false;
    }
    return Form::FormCloseQuery();
}

bool TPROTESTO_PAGAR::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtNumero && !editando_) {
        carregar();
        if (!lida_.existe)
            return true;
    }
    return Form::FormKeyDown(e);
}

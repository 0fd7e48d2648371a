#include "reduction_entry.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTime>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    return {QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
}

TDMEscrita &escrita()
{
    if (!DMEscrita)
        throw std::logic_error("o módulo da escrita fiscal não foi criado");
    return *DMEscrita;
}

ClientDataSet &linhas() { return escrita().ECF_MOV; }

Decimal decimal(ClientDataSet &ds, const char *nome)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

void definir(ClientDataSet &ds, const char *nome, const Decimal &v)
{
    ds.FieldByName(QString::fromLatin1(nome)).setValue(QVariant::fromValue(v));
}

bool editandoLinha(ClientDataSet &ds) { return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert; }

const BuscaCampo kBuscas[] = {{"dbModelo", "TPESQUISA_MODELO", "MODELO", true}};

// the order of the grid's columns
const QStringList &colunas()
{
    static const QStringList c = {QStringLiteral("ITEM"),           QStringLiteral("CFOP"),
                                  QStringLiteral("NOME_CFOP"),      QStringLiteral("VALOR_CONTABIL"),
                                  QStringLiteral("BASE_CALCULO"),   QStringLiteral("ALIQUOTA"),
                                  QStringLiteral("ICMS"),           QStringLiteral("ISENTAS"),
                                  QStringLiteral("OUTRAS")};
    return c;
}

} // namespace

DefinicaoCadastro TLCT_CUPOM::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLCT_CUPOM");
    d.titulo = QStringLiteral("MANUTENÇÃO CUPOM FISCAL");
    d.tabela = QStringLiteral("MAQUINA");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("LANCAMENTO")};
    d.campoNome = QStringLiteral("DATA");
    // one numbering for the form and the monthly import
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_MAQUINA_ECF");
    d.codigoDaTabela = true;
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.enterCarregaCodigo = true;
    d.comConsultar = false;
    d.comImprimir = false;
    d.auditoria = {QStringLiteral("LCT_USUARIO"), QStringLiteral("LCT_TERMINAL"), QStringLiteral("LCT_DATA"),
                   QStringLiteral("LCT_HORA"), true};
    d.campos = {
        NaoNegativo(campo("dbLancamento", "LANCAMENTO", "Lançamento", 80)),
        campo("dbData", "DATA", "Data", 90),
        SoExibe(campo("pnlDia", "NOME_DIA", "", 120)),
        NaoNegativo(campo("dbECF", "ECF", "Máquina", 60)),
        SoExibe(campo("pnlMaquina", "NOME_MAQUINA", "", 260)),
        ComBusca(NaoNegativo(campo("dbModelo", "MODELO", "Modelo", 60))),
        SoExibe(campo("pnlModelo", "NOME_MODELO", "", 260)),
        NaoNegativo(campo("dbReducaoZ", "REDUCAO_Z", "Redução Z", 80)),
        NaoNegativo(campo("dbPrimeiroCupom", "PRIMEIRO_CUPOM", "Primeiro Cupom", 80)),
        NaoNegativo(campo("dbUltimoCupom", "ULTIMO_CUPOM", "Último Cupom", 80)),
        NaoNegativo(campo("dbVendaBruta", "VENDA_BRUTA", "Venda Bruta", 120)),
        NaoNegativo(campo("dbServicos", "SERVICOS", "(-) Serviços", 120)),
        NaoNegativo(campo("dbCancelamentos", "CANCELAMENTOS", "(-) Cancelamentos", 120)),
        NaoNegativo(campo("dbDescontos", "DESCONTOS", "(-) Descontos", 120)),
        SoExibe(campo("pnlVendaLiquida", "TOTAL_LIQUIDO", "(=) Venda Líquida", 120)),
        SoLeitura(campo("dbNumeroSaida", "NUMERO_SAIDA", "Escrituração Fiscal", 80)),
        PainelProprio(QStringLiteral("pnlUltimo"), {}, QStringLiteral("Último")),
        PainelProprio(QStringLiteral("pnlImpostos")),
    };
    d.campos[1].mascara = QStringLiteral("!99/99/9900;1;_");
    d.campos.back().novaColuna = true;
    d.campos.back().preenche = true;
    d.focoNovo = QStringLiteral("dbECF");
    d.teclas = {QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")};
    return d;
}

TLCT_CUPOM::TLCT_CUPOM(QWidget *parent)
    : CadastroComLinhas(definicao(), escrita().SQL_ECF, escrita().ECF,
                        {&escrita().SQL_ECF_MOV, &escrita().ECF_MOV, QStringLiteral("LANCAMENTO"),
                         QStringLiteral("Linha da escrituração recusada"),
                         {QStringLiteral("DELETE FROM MAQUINA_ITEM WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :CODIGO"),
                          QStringLiteral("DELETE FROM MAQUINA_ESCRITURA WHERE EMPRESA = :EMPRESA AND LANCAMENTO = "
                                         ":CODIGO")}},
                        parent)
{
    auto *fonte = new DataSource(&linhas(), this);
    fonte->setObjectName(QStringLiteral("DS_ECF_MOV"));
    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("ITEM"), QStringLiteral("Item"), true, 50},
                                            {QStringLiteral("CFOP"), QStringLiteral("CFOP"), true, 60},
                                            {QStringLiteral("NOME_CFOP"), QStringLiteral("Descrição"), false, 220},
                                            {QStringLiteral("VALOR_CONTABIL"), QStringLiteral("Valor Contábil"), true, 100},
                                            {QStringLiteral("BASE_CALCULO"), QStringLiteral("Base Cálculo"), true, 100},
                                            {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota"), true, 60},
                                            {QStringLiteral("ICMS"), QStringLiteral("ICMS"), true, 90},
                                            {QStringLiteral("ISENTAS"), QStringLiteral("Isentas"), true, 90},
                                            {QStringLiteral("OUTRAS"), QStringLiteral("Outras"), true, 90}});
    modelo->podeEditar = [this] { return editando(); };
    dbgImpostos = new GradeEditavel(modelo, fonte, this);
    dbgImpostos->setObjectName(QStringLiteral("dbgImpostos"));
    dbgImpostos->pontoViraVirgula = true;
    dbgImpostos->setToolTip(QStringLiteral("Pressione <Insert> para Incluir - <Delete> Para Excluir"));
    dbgImpostos->OnEnter = [this](const QString &coluna) { dbgImpostosEnter(coluna); };
    ColocarNoPainel(QStringLiteral("pnlImpostos"), dbgImpostos);
    lblUltimo = new QLabel(this);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    lblUltimo->setFrameShape(QFrame::Panel);
    lblUltimo->setFrameShadow(QFrame::Sunken);
    lblUltimo->setMinimumWidth(80);
    ColocarNoPainel(QStringLiteral("pnlUltimo"), lblUltimo);
}

void TLCT_CUPOM::FormShow()
{
    CadastroComLinhas::FormShow();
    // an empty form: the reduction and rows of entry 0
    AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, 0});
    abrirLinhas();
    Mostra_Ultimo();
}

void TLCT_CUPOM::Mostra_Ultimo()
{
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("select max(lancamento) as ultimo from maquina"));
    q.Open();
    lblUltimo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(dbvalue::toInt(q.value(QStringLiteral("ULTIMO")))));
}

void TLCT_CUPOM::Manutencao(ClientDataSet &dados, int tag)
{
    CadastroComLinhas::Manutencao(dados, tag);
    if (tag == 2 && dados.State() == DataSetState::Insert) {
        dados.FieldByName(QStringLiteral("DATA")).setAsDate(QDate::currentDate());
        for (const char *c : {"VENDA_BRUTA", "VENDA_LIQUIDA", "DESCONTOS", "CANCELAMENTOS", "SERVICOS"})
            definir(dados, c, Decimal());
        dados.FieldByName(QStringLiteral("LCT_USUARIO")).setAsString(UsuarioAtual);
        dados.FieldByName(QStringLiteral("LCT_TERMINAL")).setAsString(NomeTerminal);
        dados.FieldByName(QStringLiteral("LCT_DATA")).setAsDate(QDate::currentDate());
        dados.FieldByName(QStringLiteral("LCT_HORA")).setAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        SaldoEscrituracao = 0;
        abrirLinhas(); // a new reduction has no rows yet
        focar(QStringLiteral("dbECF"));
    }
}

bool TLCT_CUPOM::procurarPorMaquinaEData()
{
    ClientDataSet &d = Dados();
    auto *ecf = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbECF")));
    auto *data = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbData")));
    if (!ecf || !data)
        return false;
    bool ok = false;
    const int maquina = ecf->text().trimmed().toInt(&ok);
    const QDate dia = QDate::fromString(data->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!ok || !dia.isValid())
        return false;
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("select lancamento from maquina where empresa = :empresa and ecf = :ecf and data = :data"));
    q.setParam(QStringLiteral("empresa"), EmpresaAtual);
    q.setParam(QStringLiteral("ecf"), maquina);
    q.setParam(QStringLiteral("data"), dia);
    q.Open();
    if (q.IsEmpty())
        return false;
    const QVariant lancamento = q.value(QStringLiteral("LANCAMENTO"));
    // the day's reduction is on file: it is shown instead of a new one
    if (d.State() == DataSetState::Insert)
        d.Cancel();
    else if (d.State() == DataSetState::Edit && !PodeDescartar())
        return false;
    Carregar(lancamento);
    return true;
}

void TLCT_CUPOM::IncluirLancamento()
{
    ClientDataSet &l = linhas();
    if (!l.Active())
        abrirLinhas();
    if (editandoLinha(l))
        l.Post();
    l.Last();
    const int item = l.IsEmpty() ? 1 : l.FieldByName(QStringLiteral("ITEM")).AsInteger() + 1;
    l.Append();
    l.FieldByName(QStringLiteral("ITEM")).setAsInteger(item);
    l.FieldByName(QStringLiteral("EMPRESA")).setValue(Dados().FieldByName(QStringLiteral("EMPRESA")).Value());
    l.FieldByName(QStringLiteral("LANCAMENTO")).setValue(Dados().FieldByName(QStringLiteral("LANCAMENTO")).Value());
    l.FieldByName(QStringLiteral("CST_ICMS")).setAsInteger(0);
    for (const char *c : {"VALOR_CONTABIL", "BASE_CALCULO", "ICMS", "ISENTAS", "OUTRAS"})
        definir(l, c, Decimal());
    dbgImpostos->focarCampo(QStringLiteral("CFOP"));
}

void TLCT_CUPOM::dbgImpostosEnter(const QString &coluna)
{
    ClientDataSet &l = linhas();
    if (!l.Active() || (l.IsEmpty() && l.State() != DataSetState::Insert))
        return;
    const bool inserindo = l.State() == DataSetState::Insert;
    const auto proxima = [&] {
        const QStringList &c = colunas();
        int i = c.indexOf(coluna) + 1;
        if (i < c.size() && c[i] == QLatin1String("NOME_CFOP"))
            ++i; // the description is not typed
        dbgImpostos->focarCampo(i >= c.size() ? c.front() : c[i]);
    };
    if (coluna == QLatin1String("CFOP")) {
        const Field &cfop = l.FieldByName(QStringLiteral("CFOP"));
        if (cfop.IsNull() || cfop.AsInteger() == 0) {
            Dialogs::Warning(QStringLiteral("Atenção: Informe o CFOP !!!"));
            dbgImpostos->focarCampo(QStringLiteral("ITEM"));
            return;
        }
        if (inserindo)
            definir(l, "VALOR_CONTABIL", Decimal::fromDouble(SaldoEscrituracao).roundHalfEven(2));
    } else if (coluna == QLatin1String("VALOR_CONTABIL")) {
        const Decimal valor = decimal(l, "VALOR_CONTABIL");
        if (valor.sign() > 0 && inserindo)
            definir(l, "BASE_CALCULO", valor.roundHalfEven(2));
    } else if (coluna == QLatin1String("ALIQUOTA")) {
        const Decimal base = decimal(l, "BASE_CALCULO");
        if (inserindo && decimal(l, "ICMS").isZero())
            definir(l, "ISENTAS", base.roundHalfEven(2));
        const Decimal aliquota = decimal(l, "ALIQUOTA");
        if (aliquota.sign() > 0) {
            if (l.State() == DataSetState::Browse)
                l.Edit();
            definir(l, "ICMS", (aliquota * base).divide(Decimal(100), 2, Decimal::Rounding::HalfEven));
        }
    } else if (coluna == QLatin1String("OUTRAS")) {
        const Decimal outras = decimal(l, "OUTRAS");
        SaldoEscrituracao -= outras.toDouble();
        // a row of other amounts carries them as its accounting value; a
        // row without any keeps the value typed
        if (outras.sign() > 0) {
            if (l.State() == DataSetState::Browse)
                l.Edit();
            definir(l, "VALOR_CONTABIL", outras);
        }
    }
    proxima();
}

bool TLCT_CUPOM::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool naGrade = foco == dbgImpostos || (foco && dbgImpostos->isAncestorOf(foco));
    if (naGrade) {
        if (dbgImpostos->editandoCelula())
            return false;
        if (e->key() == Qt::Key_Escape) {
            focar(QStringLiteral("dbData"));
            return true;
        }
        if (!editando())
            return false;
        ClientDataSet &l = linhas();
        if (e->key() == Qt::Key_Insert) {
            IncluirLancamento();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            if (l.Active() && !l.IsEmpty() && l.State() == DataSetState::Browse &&
                Dialogs::Confirm(QStringLiteral("CONFIRMA A EXCLUSÃO ? ")))
                l.Delete(); // written with the next save
            return true;
        }
        if (e->key() == Qt::Key_F1 && dbgImpostos->campoAtual() == QLatin1String("CFOP")) {
            RetornoPesquisa.clear();
            AbrirFormulario(QStringLiteral("TPESQUISA_CFOP"));
            const QString escolha = RetornoPesquisa.trimmed();
            if (!escolha.isEmpty() && escolha != QLatin1String("0")) {
                if (l.State() == DataSetState::Browse)
                    l.Edit();
                l.FieldByName(QStringLiteral("CFOP")).setAsInteger(escolha.toInt());
            }
            return true;
        }
        return false;
    }
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, kBuscas);
        return true;
    }
    if (TeclaEnter(e) && foco == controle(QStringLiteral("dbECF")) && procurarPorMaquinaEData())
        return true;
    if (TeclaEnter(e) && foco == controle(QStringLiteral("dbDescontos"))) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        SaldoEscrituracao = Dados().FieldByName(QStringLiteral("TOTAL_LIQUIDO")).IsNull()
                                ? 0
                                : Dados().FieldByName(QStringLiteral("TOTAL_LIQUIDO")).AsFloat();
    }
    return CadastroComLinhas::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarLancamentoCupom()
{
    FormRegistry::registrar(QStringLiteral("TLCT_CUPOM"), [] { return new TLCT_CUPOM; });
}

#include "statement_forms.h"

#include "cashflow_formula.h"

#include "core/access/form_launcher.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTime>

#include <stdexcept>

namespace {

TDMCaixa &moduloCaixa()
{
    if (!DMCaixa)
        throw std::logic_error("o módulo de caixa não foi criado");
    return *DMCaixa;
}

ClientDataSet &linhas()
{
    return moduloCaixa().DRE_COMANDO;
}

void postarSeEditando(ClientDataSet &ds)
{
    if (ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert)
        ds.Post();
}

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_DRE_CAIXA::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_DRE_CAIXA");
    d.titulo = QStringLiteral("Demonstrativos");
    d.sql = QStringLiteral("SELECT * FROM DRE_CAIXA WHERE EMPRESA = :EMPRESA AND TITULO STARTING WITH :TITULO "
                           "ORDER BY TITULO");
    d.campoChave = QStringLiteral("DRE");
    d.campoNome = QStringLiteral("TITULO");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.colunas = {{QStringLiteral("DRE"), QStringLiteral("Código"), 70},
                 {QStringLiteral("TITULO"), QStringLiteral("Demonstrativo"), 380}};
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TDRE_CAIXA")); };
    return d;
}

TPESQUISA_DRE_CAIXA::TPESQUISA_DRE_CAIXA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    if (txtPesquisa)
        txtPesquisa->setToolTip(QStringLiteral("[F5]"));
}

// ---- register

DefinicaoCadastro TDRE_CAIXA::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TDRE_CAIXA");
    d.titulo = QStringLiteral("MANUTENÇÃO D.R.E");
    d.tabela = QStringLiteral("DRE_CAIXA");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("DRE")};
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("TITULO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbTitulo");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_DRE_CAIXA>(); };
    d.teclas = {QStringLiteral("F2 - Novo"),      QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),    QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"),  QStringLiteral("F9 - Sair")};
    CampoCadastro grade = PainelProprio(QStringLiteral("pnlComando"));
    grade.preenche = true;
    d.campos = {CampoNaAba(QStringLiteral("dbDRE"), QStringLiteral("DRE"), QStringLiteral("Demonstrativo"), 80, {}),
                CampoNaAba(QStringLiteral("dbTitulo"), QStringLiteral("TITULO"), QStringLiteral("Apresentação"), 380, {}),
                grade};
    return d;
}

TDRE_CAIXA::TDRE_CAIXA(QWidget *parent) : CadastroBase(definicao(), moduloCaixa().SQL_DRE, moduloCaixa().DRE, parent)
{
    DS_COMANDO = new DataSource(&linhas(), this);
    DS_COMANDO->setObjectName(QStringLiteral("DS_COMANDO"));
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("TITULO"), QStringLiteral("Titulo"), true, 220},
        {QStringLiteral("COMANDO"), QStringLiteral("Agrupamento"), true, 320},
        {QStringLiteral("NEGRITAR"), QStringLiteral("Negrito"), true, 60},
        {QStringLiteral("OPERACAO"), QStringLiteral("+-"), true, 40},
    });
    modelo->podeEditar = [this] { return editando(); };
    dbgComando = new GradeEditavel(modelo, DS_COMANDO, this);
    dbgComando->setObjectName(QStringLiteral("dbgComando"));
    dbgComando->setMinimumHeight(200);
    ColocarNoPainel(QStringLiteral("pnlComando"), dbgComando);
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] {
        if (!editando())
            abrirLinhas(dreAtual());
    });
}

long long TDRE_CAIXA::dreAtual()
{
    ClientDataSet &ds = Dados();
    const bool comLinha = ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert);
    const Field &f = ds.FieldByName(QStringLiteral("DRE"));
    return comLinha && !f.IsNull() ? f.AsInteger() : 0;
}

void TDRE_CAIXA::abrirLinhas(long long dre)
{
    ClientDataSet &l = linhas();
    const bool aberto = l.Active() && l.RecordCount() > 0 &&
                        l.FieldByName(QStringLiteral("DRE")).AsInteger() == dre &&
                        l.FieldByName(QStringLiteral("EMPRESA")).AsInteger() == EmpresaAtual;
    if (aberto)
        return;
    AbrirConsulta(moduloCaixa().SQL_DRE_COMANDO, l, {EmpresaAtual, dre});
}

void TDRE_CAIXA::FormShow()
{
    CadastroBase::FormShow();
    abrirLinhas(0);
}

void TDRE_CAIXA::IncluirComando()
{
    if (!editando())
        return;
    ClientDataSet &l = linhas();
    postarSeEditando(l);
    long long indice = 0;
    const int coluna = l.FieldByName(QStringLiteral("INDICE")).index();
    for (int r = 0; r < l.RecordCount(); ++r)
        indice = std::max(indice, dbvalue::toInt(l.cell(r, coluna)));
    l.Append();
    l.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    l.FieldByName(QStringLiteral("DRE")).setAsInteger(dreAtual());
    l.FieldByName(QStringLiteral("INDICE")).setAsInteger(indice + 1);
    l.FieldByName(QStringLiteral("NEGRITAR")).setAsString(QStringLiteral("N"));
    l.FieldByName(QStringLiteral("OPERACAO")).setAsString(QStringLiteral("+"));
    dbgComando->focarCampo(QStringLiteral("TITULO"));
}

void TDRE_CAIXA::removerLinha()
{
    ClientDataSet &l = linhas();
    if (!l.Active() || l.IsEmpty() || dbgComando->editandoCelula() || l.State() != DataSetState::Browse)
        return;
    l.Delete();
    // while the statement is edited the line goes with its save; otherwise at once
    if (!editando())
        if (const auto recusa = AplicarOuDesfazer(l))
            Dialogs::Error(recusa->message());
}

bool TDRE_CAIXA::Validar()
{
    if (Dados().FieldByName(QStringLiteral("TITULO")).AsString().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe a apresentação do demonstrativo !"));
        focar(QStringLiteral("dbTitulo"));
        return false;
    }
    ClientDataSet &l = linhas();
    postarSeEditando(l);
    const int titulo = l.FieldByName(QStringLiteral("TITULO")).index();
    const int comando = l.FieldByName(QStringLiteral("COMANDO")).index();
    for (int r = 0; r < l.RecordCount(); ++r) {
        QString erro;
        if (dbvalue::toString(l.cell(r, titulo)).trimmed().isEmpty()) {
            Dialogs::Warning(QStringLiteral("Informe o título da linha %1 !").arg(r + 1));
            return false;
        }
        if (LerFormula(dbvalue::toString(l.cell(r, comando)), &erro).empty()) {
            Dialogs::Warning(QStringLiteral("Linha %1: %2").arg(r + 1).arg(erro));
            return false;
        }
    }
    return true;
}

bool TDRE_CAIXA::Grava()
{
    dbgComando->fecharEditor();
    ClientDataSet &l = linhas();
    postarSeEditando(l);
    ClientDataSet &ds = Dados();
    // the overall formula, the lines in their order
    std::vector<std::pair<long long, QString>> ordem;
    const int indice = l.FieldByName(QStringLiteral("INDICE")).index();
    const int comando = l.FieldByName(QStringLiteral("COMANDO")).index();
    for (int r = 0; r < l.RecordCount(); ++r)
        ordem.emplace_back(dbvalue::toInt(l.cell(r, indice)), dbvalue::toString(l.cell(r, comando)));
    std::sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList formulas;
    for (const auto &o : ordem)
        formulas << o.second;
    ds.FieldByName(QStringLiteral("COMANDO")).setAsString(FormulaGeral(formulas));
    ds.FieldByName(QStringLiteral("FECHAMENTO")).setAsString(QStringLiteral("0"));
    return GravarNumaTransacao([&](Connection &) {
        AplicarNaTransacaoComChave(l, QStringLiteral("DRE"), Dados().FieldByName(QStringLiteral("DRE")).Value(),
                                   QStringLiteral("A gravação das linhas do demonstrativo foi recusada pelo banco de dados."));
    });
}

void TDRE_CAIXA::Excluir(ClientDataSet &dados)
{
    if (dreAtual() == 0 || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    // the schema removes the statement's lines with it
    if (!ApagarRegistro(dados))
        return;
    abrirLinhas(0);
    if (auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbDRE"))))
        e->clear();
    Dialogs::Information(QStringLiteral("O DEMONSTRATIVO FOI EXCLUÍDO"));
}

void TDRE_CAIXA::ConferirProcedimento()
{
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOME"));
    q.setParam(QStringLiteral("NOME"), QStringLiteral("SP_DRE_CONTA_CAIXA"));
    q.Open();
    if (dbvalue::toInt(q.rows().front().front()) > 0)
        Dialogs::Information(QStringLiteral("O procedimento SP_DRE_CONTA_CAIXA está instalado no banco de dados."));
    else
        Dialogs::Error(QStringLiteral("O procedimento SP_DRE_CONTA_CAIXA não existe no banco de dados: "
                                      "atualize o banco de dados pelo atualizador do sistema."));
}

void TDRE_CAIXA::Listagem()
{
    ClientDataSet &l = linhas();
    postarSeEditando(l);
    std::vector<std::pair<long long, std::pair<QString, QString>>> ordem;
    const int indice = l.FieldByName(QStringLiteral("INDICE")).index();
    const int titulo = l.FieldByName(QStringLiteral("TITULO")).index();
    const int comando = l.FieldByName(QStringLiteral("COMANDO")).index();
    for (int r = 0; r < l.RecordCount(); ++r)
        ordem.push_back({dbvalue::toInt(l.cell(r, indice)),
                         {dbvalue::toString(l.cell(r, titulo)), dbvalue::toString(l.cell(r, comando))}});
    std::sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    TextReport &r = relatorio_;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 118;
    const QString regua = Replicate(QLatin1Char('-'), 95);
    int linha = 7;
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, regua);
        r.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        r.Imp(2, 77, QStringLiteral("FOLHA..:") + QString::number(pagina));
        r.Imp(2, 90, QTime::currentTime().toString(QStringLiteral("hh:mm")));
        r.Imp(3, 1, QStringLiteral("Demonstrativo de resultados"));
        r.Imp(3, 77, QStringLiteral("EMISSÃO:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        r.Imp(4, 1, regua);
        r.Imp(5, 1, QStringLiteral("TITULO"));
        r.Imp(5, 27, QStringLiteral("COMANDO"));
        r.Imp(6, 1, regua);
        linha = 7;
    };
    r.Abrir();
    for (const auto &o : ordem) {
        const QString formula = o.second.second;
        // the title and the formula in stretches of 70 (a formula of up to 250 takes four lines)
        const int partes = std::max(1, int((formula.size() + 69) / 70));
        if (linha + partes > 65)
            r.Novapagina();
        r.Imp(linha, 1, o.second.first.left(25));
        for (int p = 0; p < partes; ++p) {
            const QString trecho = formula.mid(p * 70, 70);
            if (p == 0 || !trecho.trimmed().isEmpty())
                r.Imp(linha++, 27, trecho);
        }
    }
    if (linha > 65)
        r.Novapagina();
    r.Imp(linha, 1, regua);
    r.Imp(linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(ordem.size()));
    r.OnNewPage = nullptr;
    r.Fechar();
}

bool TDRE_CAIXA::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool naGrade = foco && (foco == dbgComando || dbgComando->isAncestorOf(foco));
    if (e->key() == Qt::Key_F10) {
        ConferirProcedimento();
        return true;
    }
    if (naGrade) {
        if (e->key() == Qt::Key_Insert) {
            IncluirComando();
            return true;
        }
        if (e->key() == Qt::Key_Delete && !dbgComando->editandoCelula()) {
            removerLinha();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            dbgComando->fecharEditor();
            focar(QStringLiteral("dbDRE"));
            return true;
        }
        if (e->key() == Qt::Key_F1 && editando() && dbgComando->campoAtual() == QLatin1String("COMANDO")) {
            dbgComando->fecharEditor();
            const QString conta = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
            activateWindow();
            ClientDataSet &l = linhas();
            if (!conta.isEmpty() && conta != QLatin1String("0") && !l.IsEmpty()) {
                if (l.State() == DataSetState::Browse)
                    l.Edit();
                Field &f = l.FieldByName(QStringLiteral("COMANDO"));
                f.setAsString(f.AsString() + QLatin1Char(' ') + conta);
            }
            return true;
        }
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
            return CadastroBase::FormKeyDown(e);
        return false;
    }
    return CadastroBase::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarDemonstrativos()
{
    FormRegistry::registrar(QStringLiteral("TDRE_CAIXA"), [] { return new TDRE_CAIXA; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_DRE_CAIXA"), [] { return new TPESQUISA_DRE_CAIXA; });
}

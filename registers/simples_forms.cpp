/*
 * Maintains the bands of the Simples table and prints the band on show. The form uses the shared
 * data module, made on demand, or a query and dataset passed in. A new band takes its activity
 * from the open query and a first code from the generator, and the save assigns the code again.
 * For printing, the current record is copied into a table in memory that feeds the sheet, so the
 * band itself is not queried again.
 */
#include "simples_forms.h"

#include "simples_data.h"

#include "core/data/connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/standard_report.h"
#include "core/ui/data_link.h"
#include "core/ui/money_display.h"

#include <QDateTime>

#include <stdexcept>

namespace {

TDMSimples &simples()
{
    CriarDMSimples();
    return *DMSimples;
}

const QString kGerador = QStringLiteral("GERADOR");

// the sheet of one band: its activity, description and rates
class FolhaSimples : public StandardReport
{
public:
    QString nomeAtividade; // the working company's SIMPLES_ATIVIDADE

protected:
    QString titulo() const override { return QStringLiteral("Simples Nacional"); }
    QStringList cabecalhoColunas() const override { return {}; }
    int limitePagina() const override { return 59; }
    // The name must equal the key under which Listagem inserts the table in memory. No parameters
    // are needed, as that table holds just the one band.
    QList<ConsultaRelatorio> consultas() const override { return {{QStringLiteral("BANDA"), {}}}; }
    bool usaPeriodo() const override { return false; }
    void cabecalhoPagina(int pagina) override
    {
        const QString regua(96, u'-');
        // The clock is read once, so the time and the date on a page belong to the same moment. A
        // clock set in the context takes precedence over the system's.
        const QDateTime agora = contexto.agora ? contexto.agora() : QDateTime::currentDateTime();
        RELATORIO.Imp(1, 1, regua);
        RELATORIO.Imp(2, 1, contexto.EmpresaFantasia);
        RELATORIO.Imp(2, 77, QStringLiteral("FOLHA..:") + QString::number(pagina));
        RELATORIO.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        RELATORIO.Imp(3, 1, titulo());
        RELATORIO.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        RELATORIO.Imp(4, 1, regua);
        Linha = 6;
    }
    void detalhe(const ReportRow &row) override
    {
        RELATORIO.Imp(Linha++, 1, QStringLiteral("Atividade: ") + row.texto(QStringLiteral("ATIVIDADE")) +
                                      QStringLiteral(" - ") + nomeAtividade);
        RELATORIO.Imp(Linha++, 1, QStringLiteral("Descrição: ") + row.texto(QStringLiteral("DESCRICAO")));
        static const std::pair<const char *, const char *> taxas[] = {
            {"Aliquota.: ", "ALIQUOTA"}, {"IRPJ.....: ", "IRPJ"}, {"CSLL.... : ", "CSLL"},
            {"PIS..... : ", "PIS"},      {"COFINS...: ", "COFINS"}, {"CPP......: ", "CPP"},
            {"ICMS.....: ", "ICMS"},     {"IPI......: ", "IPI"},   {"ISS......: ", "ISS"}};
        for (const auto &[rotulo, campo] : taxas)
            RELATORIO.Imp(Linha++, 1,
                          QString::fromLatin1(rotulo) +
                              FormatFloat(QStringLiteral("##0.00"), row.numero(QString::fromLatin1(campo))));
        ++Registros;
    }
    void linhasFinais() override { RELATORIO.Imp(Linha++, 1, QString(96, u'-')); }
};

// the band's bounds and deduction, in reais
const QStringList kDinheiro = {QStringLiteral("RECEITA_INICIAL"), QStringLiteral("RECEITA_FINAL"),
                               QStringLiteral("DEDUCAO")};

} // namespace

DefinicaoCadastro TCADSimples::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADSimples");
    d.titulo = QStringLiteral("Manutenção");
    d.tabela = QStringLiteral("SIMPLES_TABELA");
    d.chave = {QStringLiteral("ATIVIDADE"), QStringLiteral("CODIGO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    // numbered from GERADOR by the save (Grava), not by the base
    d.codigo = ModoCodigo::Digitado;
    // the activity of a new band is the one open (NovoRegistro)
    d.chavePai = [] { return QVariantList{0}; };
    // Also used for the activity, the revenue bounds and the deduction, which share the width of
    // 110 and the disabled upper-casing.
    auto taxa = [](const char *controle, const char *campo, const char *rotulo) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(campo), QString::fromUtf8(rotulo), 110};
        c.maiusculas = false;
        return c;
    };
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Tabela"), 70};
    codigo.somenteLeitura = true;
    d.campos = {taxa("dbAtividade", "ATIVIDADE", "Atividade"),
                codigo,
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420},
                taxa("dbReceitaInicial", "RECEITA_INICIAL", "Receita Inicial"),
                taxa("dbReceitaFinal", "RECEITA_FINAL", "Receita Final"),
                taxa("dbAliquota", "ALIQUOTA", "Aliquota"),
                // the amount taken off the last twelve months' revenue times the rate
                taxa("dbDeducao", "DEDUCAO", "Parcela a Deduzir"),
                taxa("dbIRPJ", "IRPJ", "IRPJ"),
                taxa("dbCSLL", "CSLL", "CSLL"),
                taxa("dbPIS", "PIS", "PIS"),
                taxa("dbCOFINS", "COFINS", "COFINS"),
                taxa("dbCPP", "CPP", "CPP"),
                taxa("dbICMS", "ICMS", "ICMS"),
                taxa("dbIPI", "IPI", "IPI"),
                taxa("dbISS", "ISS", "ISS")};
    d.focoNovo = QStringLiteral("dbDescricao");
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    return d;
}

TCADSimples::TCADSimples(QWidget *parent)
    : CadastroBase(definicao(), simples().SQL_TABELA, simples().TABELA, parent)
{
    // typing into the band on show starts no edit: "alter" does, under its right
    setAutoEdit(DATASOURCE, false);
    ShowAsMoney(DATASOURCE, kDinheiro);
}

// Repeats the settings of the other constructor because neither delegates to the other; a change
// to one belongs in both.
TCADSimples::TCADSimples(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
    setAutoEdit(DATASOURCE, false);
    ShowAsMoney(DATASOURCE, kDinheiro);
}

TCADSimples::~TCADSimples() = default;

void TCADSimples::FormShow()
{
    // Opens on activity 0 only when nothing is open yet, so an activity loaded beforehand stays on
    // show.
    if (!Dados().Active())
        AbrirConsulta(Consulta(), Dados(), {0});
    Form::FormShow();
    AtualizarBotoes();
    if (QWidget *w = controle(QStringLiteral("dbDescricao")))
        w->setFocus();
}

// Calls Form directly, so any closing steps of CadastroBase are passed over.
void TCADSimples::FormClose(CloseAction &action) { Form::FormClose(action); }

// The code is one above the generator's answer, as in Grava: an answer of 41 gives 42.
long long TCADSimples::Ultimo() { return ValorSeguinteGerador(*Consulta().connection(), kGerador) + 1; }

void TCADSimples::NovoRegistro(ClientDataSet &dados)
{
    // Takes the activity the open query was run with, so the new band belongs to the list on show.
    // Without such a parameter the field is left unset.
    if (const Param *atividade = Consulta().FindParam(QStringLiteral("ATIVIDADE")))
        dados.FieldByName(QStringLiteral("ATIVIDADE")).setValue(atividade->value);
    dados.FieldByName(QStringLiteral("CODIGO")).setAsInteger(Ultimo());
}

bool TCADSimples::Grava()
{
    // Replaces the provisional code from NovoRegistro with one taken at the moment of saving, so
    // the number stored may differ from the one first shown. A band being altered keeps its code,
    // which is part of its key.
    if (Dados().State() == DataSetState::Insert)
        Dados().FieldByName(QStringLiteral("CODIGO"))
            .setAsInteger(ProximoValorGerador(*Consulta().connection(), kGerador) + 1);
    return CadastroBase::Grava();
}

void TCADSimples::Listagem()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return;
    auto folha = std::make_unique<FolhaSimples>();
    folha->contexto.EmpresaAtual = EmpresaAtual;
    folha->contexto.EmpresaFantasia = EmpresaFantasia;
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT SIMPLES_ATIVIDADE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    // If the company is not found the name stays empty, and the activity line ends after the dash.
    if (AbrirConsultaSQL(q, {EmpresaAtual}))
        folha->nomeAtividade = dbvalue::toString(q.value(QStringLiteral("SIMPLES_ATIVIDADE")));
    // the band as it is on show
    FonteMemoria fonte;
    ReportTable banda;
    std::vector<QVariant> linha;
    // Names and values are added in the same pass, so each value sits at the index of its field.
    // The single row makes the sheet print one band.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        banda.campos << ds.Fields(i).FieldName();
        linha.push_back(ds.Fields(i).Value());
    }
    banda.linhas.push_back(std::move(linha));
    fonte.tabelas.insert(QStringLiteral("BANDA"), banda);
    folha->setFonte(&fonte);
    folha->Imprimir();
    // The source is a local variable while the sheet lives on in folha_, so the link must be cut
    // before this method returns.
    folha->setFonte(nullptr);
    // Stored only after printing, so the earlier sheet remains available until the new one is
    // complete.
    folha_ = std::move(folha);
}

const ReportDocument *TCADSimples::Impresso() const
{
    // Null before the first printing; afterwards the document belongs to folha_ and lasts until
    // the next sheet replaces it.
    return folha_ ? &folha_->RELATORIO.Documento() : nullptr;
}

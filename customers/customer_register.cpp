/*
 * Builds and runs the form that maintains the CLIENTE table: a field definition assembled in code
 * drives a generic register base, and the methods here add the customer's own buttons, searches,
 * checks and printouts. A customer is loaded by its code, then its supply list, then the cached
 * texts and button states are refreshed; signals of the data source trigger that last refresh
 * again. The hooks around a save check the CPF or CNPJ, hash a typed web password, store the
 * supply list and give a new customer its ledger account, whose notices wait until the save is
 * done. The customer dataset and the supply list belong to shared data modules, so both must be
 * kept on the same customer.
 */
#include "customer_register.h"

#include "customer_accounts.h"
#include "supply_list.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/access/user_password.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/forms/number_panel.h"
#include "core/forms/search_form.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/public_pages.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/masks.h"
#include "core/utils/state_registration.h"
#include "core/utils/system_routines.h"
#include "core/utils/text_routines.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrlQuery>

#include <stdexcept>

namespace {

// The constructor calls this while building its base, so a missing data module ends the
// construction with an exception instead of dereferencing a null pointer.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("cadastro de clientes sem o módulo de dados principal");
    return *VIVudorov;
}

// Like the three helpers after it, this takes the field by value and returns the changed copy, so
// the calls can be nested around one entry of the field list. atualizarExtras shows and hides
// boxes named gbFisica and gbJuridica, so a change to those two group names has to be matched
// there.
CampoCadastro noGrupo(CampoCadastro c, const char *grupo)
{
    c.grupo = QString::fromLatin1(grupo);
    return c;
}

// The default length of 1 agrees with the single letters the rest of the code writes and compares:
// FISICA stands for "F", SIM for "S". PROTESTO passes 3, the length of its full words "Sim" and
// "Não".
CampoCadastro lista(CampoCadastro c, QStringList itens, int tamanho = 1)
{
    c.itens = std::move(itens);
    c.tamanhoValor = tamanho;
    return c;
}

CampoCadastro minusculas(CampoCadastro c)
{
    c.maiusculas = false;
    return c;
}

CampoCadastro memo(CampoCadastro c, int linhas = 3)
{
    c.linhas = linhas;
    return c;
}

// Trimmed, so a column padded with blanks still compares equal to a one-letter code such as "F".
// For columns that may be absent the code goes through FindField and tests the result instead.
QString texto(ClientDataSet &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }

// A field is put on its tab by this text, so fields meant to share a tab must use the same
// constant.
const QString Cadastro = QStringLiteral("Cadastro");
const QString Filiacao = QStringLiteral("Filiação");
const QString Referencias = QStringLiteral("Referências");
const QString Entrega = QStringLiteral("Entrega");
const QString Parametros = QStringLiteral("Parametros");
const QString Trabalho = QStringLiteral("Trabalho");
const QString Dependentes = QStringLiteral("Dependentes");
const QString Socios = QStringLiteral("Sócios");
const QString Comprador = QStringLiteral("Comprador");
const QString Web = QStringLiteral("WEB");

// These numerals are parts of column names and not just captions, so their spelling must follow
// the table.
const char *const Romanos[] = {"I", "II", "III", "IV", "V", "VI"};

// the searches of F1, by control: class, column, only a picked answer is written
const BuscaCampo Buscas[] = {{"dbCidade", "TPESQUISA_CIDADE", "CIDADE", false},
                             {"dbEntregaCidade", "TPESQUISA_CIDADE", "ENTREGA_CIDADE", false},
                             {"dbProtestoCidade", "TPESQUISA_CIDADE", "PROTESTO_CIDADE", false},
                             {"dbVendedor", "TPESQUISA_VENDEDOR", "VENDEDOR", false},
                             {"dbZona", "TPESQUISA_ZONA", "ZONA", false},
                             {"dbSegmento", "TPESQUISA_SEGMENTO", "SEGMENTO", false},
                             {"dbTransacao", "TPESQUISA_TRANSACAO_SAIDA", "TRANSACAO", false},
                             {"dbFormaPgto", "TPESQUISA_FORMAPGTO", "FORMAPGTO", false},
                             {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", false},
                             {"dbTabela", "TPESQUISA_TABELA_PRECOS", "TABELA", true},
                             {"dbPlanoContas", "TPESQUISA_PLANO_CONTAS", "PLANO_CONTAS", true}};

} // namespace

// Each entry gives a table, its column holding the customer's code and the wording for the user.
// definicao hands the list to the base, which knows of no other uses, so a new table that refers
// to customers needs its entry here.
std::vector<UsoRegistro> UsosDoCliente()
{
    return {UsadoEm("PEDIDO", "CLIENTE", "pedidos"),
            UsadoEm("NF_SAIDA", "CLIENTE", "notas fiscais de saída"),
            UsadoEm("RECEBER", "CLIENTE", "contas a receber"),
            UsadoEm("FICHA", "CLIENTE", "fichas financeiras"),
            UsadoEm("CHEQUE", "CLIENTE", "cheques"),
            UsadoEm("ECF", "CLIENTE", "cupons fiscais"),
            UsadoEm("OS", "CLIENTE", "ordens de serviço"),
            UsadoEm("OBJETO", "CLIENTE", "objetos em serviço"),
            UsadoEm("ORDEM_PRODUCAO", "CLIENTE", "ordens de produção"),
            UsadoEm("CERTIFICADO", "CLIENTE", "certificados digitais")};
}

// The list is put together in the order of its entries: the main data, the references, delivery to
// work, the dependents, the partners, then the buyer and the web password. The constructor calls
// this before the base exists, so it must not rely on any state of the form.
DefinicaoCadastro TCADCliente::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCliente");
    d.titulo = QStringLiteral("MANUTENÇÃO DE CLIENTES");
    d.tabela = QStringLiteral("CLIENTE");
    d.chave = {QStringLiteral("CLIENTE")};
    d.campoNome = QStringLiteral("RAZAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_CLIENTE");
    d.auditoria = ColunasAuditoria::prefixada();
    d.avisoSair = QStringLiteral("Atenção: Grave as informações !");
    d.usos = UsosDoCliente();
    // F8 prints the registration sheet (Listagem), not a register listing
    d.focoNovo = QStringLiteral("dbPessoa");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                QStringLiteral("F9 - Sair")};
    // A reference into d, so everything appended to c below ends up in the returned definition.
    auto &c = d.campos;
    // Control and column names pass through fromLatin1 and must stay plain ASCII. The captions
    // come in as QString because their accents would be garbled on that way.
    auto f = [](const char *controle, const char *coluna, const QString &rotulo, int largura, const QString &aba,
                const QString &mascara = {}) {
        return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura, aba, mascara);
    };
    const QStringList simNao{QStringLiteral("SIM"), QStringLiteral("NÃO")};
    // Each PainelProprio entry only reserves a named place; montarExtras looks it up by the same
    // name and puts a label or buttons there. Renaming a panel or a control here therefore means
    // changing montarExtras too, and for searched fields the Buscas table, which finds them by
    // control name.
    c = {ComBusca(f("dbCliente", "CLIENTE", QStringLiteral("Cliente"), 80, Cadastro)),
         PainelProprio("pnlUltimo", Cadastro),
         f("dbCadastro", "CADASTRO", QStringLiteral("Data"), 150, Cadastro),
         lista(f("dbPessoa", "PESSOA", QStringLiteral("Pessoa"), 120, Cadastro),
               {QStringLiteral("FISICA"), QStringLiteral("JURIDICA")}),
         f("dbRazao", "RAZAO", QStringLiteral("Razão"), 420, Cadastro),
         f("dbFantasia", "FANTASIA", QStringLiteral("Fantasia"), 420, Cadastro),
         ComBusca(f("dbCidade", "CIDADE", QStringLiteral("Cidade"), 80, Cadastro)),
         PainelProprio("pnlCidade", Cadastro),
         f("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 420, Cadastro),
         f("dbNumero", "NUMERO", QStringLiteral("Número"), 80, Cadastro),
         f("dbComplemento", "COMPLEMENTO", QStringLiteral("Complemento"), 420, Cadastro),
         ComBusca(f("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300, Cadastro)),
         f("dbCEP", "CEP", QStringLiteral("CEP"), 100, Cadastro, QStringLiteral("99.999-999;1;_")),
         ComBusca(f("dbZona", "ZONA", QStringLiteral("Zona"), 60, Cadastro)),
         PainelProprio("pnlZona", Cadastro),
         // letters and digits: the CNPJ may be alphanumeric
         noGrupo(f("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150, Cadastro, QStringLiteral(">AA.AAA.AAA/AAAA-00;1;_")),
                 "Juridica"),
         noGrupo(f("dbInscricao", "INSCRICAO", QStringLiteral("Inscrição Estadual"), 140, Cadastro), "Juridica"),
         noGrupo(f("dbSuframa", "SUFRAMA", QStringLiteral("Suframa"), 110, Cadastro), "Juridica"),
         noGrupo(f("dbCPF", "CPF", QStringLiteral("CPF"), 130, Cadastro, MascaraCPF), "Fisica"),
         noGrupo(f("dbRG", "RG", QStringLiteral("RG"), 130, Cadastro), "Fisica"),
         noGrupo(f("dbSSP", "SSP", QStringLiteral("SSP"), 40, Cadastro), "Fisica"),
         noGrupo(f("dbNaturalidade", "NATURALIDADE", QStringLiteral("Naturalidade"), 300, Cadastro), "Fisica"),
         noGrupo(f("dbNascimento", "NASCIMENTO", QStringLiteral("Nascimento"), 100, Cadastro,
                   QStringLiteral("!99/99/9999;1;_")),
                 "Fisica"),
         f("dbInscProdutor", "INSC_PRODUTOR", QStringLiteral("Insc. Produtor Rural"), 160, Cadastro),
         f("dbDDD", "DDD", QStringLiteral("DDD"), 50, Cadastro),
         f("dbFoneI", "FONEI", QStringLiteral("Fone"), 110, Cadastro),
         f("dbFoneII", "FONEII", QStringLiteral("Fone"), 110, Cadastro),
         f("dbFoneIII", "FONEIII", QStringLiteral("Celular"), 110, Cadastro),
         f("dbContato", "CONTATO", QStringLiteral("Contato"), 300, Cadastro),
         minusculas(f("dbEmail", "EMAIL", QStringLiteral("Email"), 360, Cadastro)),
         ComBusca(f("dbVendedor", "VENDEDOR", QStringLiteral("Vendedor"), 60, Cadastro)),
         PainelProprio("pnlVendedor", Cadastro),
         ComBusca(f("dbSegmento", "SEGMENTO", QStringLiteral("Segmento"), 60, Cadastro)),
         PainelProprio("pnlSegmento", Cadastro),
         lista(f("dbAtivo", "ATIVO", QStringLiteral("Ativo"), 80, Cadastro), simNao),
         lista(f("dbBloqueado", "BLOQUEADO", QStringLiteral("Bloqueado"), 80, Cadastro), simNao),
         memo(f("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 420, Cadastro)),
         f("dbMensagemSelecionar", "MENSAGEM_SELECIONAR",
           QStringLiteral("* Exibir mensagem ao selecionar o cliente nas consultas do sistema !. "), 420, Cadastro),
         noGrupo(ComBusca(f("dbPlanoContas", "PLANO_CONTAS", QStringLiteral("Plano Contas"), 80, Cadastro)),
                 "Plano Contas"),
         noGrupo(PainelProprio("pnlPlanoContas", Cadastro), "Plano Contas"),
         PainelProprio("pnlBotoes", Cadastro),
         f("dbNomePai", "NOME_PAI", QStringLiteral("Nome Pai"), 360, Filiacao),
         f("dbNomeMae", "NOME_MAE", QStringLiteral("Nome Mãe"), 360, Filiacao)};
    // three references of each kind, with their phones and notes
    const char *const sufixos[] = {"I", "II", "III"};
    // The second turn binds dbRef2, dbRefFone2 and dbRefObs2 to REF_II, REF_FONE_II and REFII_OBS.
    // The numeral stands before the underscore in the notes column but after it in the other two,
    // so the three names cannot share one stem.
    for (int i = 0; i < 3; ++i) {
        const QString s = QString::fromLatin1(sufixos[i]);
        const QString n = QString::number(i + 1);
        c.push_back(noGrupo(CampoNaAba("dbRef" + n, "REF_" + s, "Comercial " + n, 300, Referencias), "Comerciais"));
        c.push_back(noGrupo(CampoNaAba("dbRefFone" + n, "REF_FONE_" + s, QStringLiteral("Fone"), 150, Referencias), "Comerciais"));
        c.push_back(noGrupo(CampoNaAba("dbRefObs" + n, "REF" + s + "_OBS", QStringLiteral("Obs"), 300, Referencias), "Comerciais"));
    }
    // Here the three names do share a stem, and the controls are called after their columns. The
    // third personal reference gives REFIII_PESSOAL, REFIII_PESSOAL_FONE and REFIII_PESSOAL_OBS,
    // each control with "db" in front.
    for (const char *tipo : {"BANCO", "PESSOAL"}) {
        const QString t = QString::fromLatin1(tipo);
        const char *grupo = t == QLatin1String("BANCO") ? "Bancarias" : "Pessoais";
        for (int i = 0; i < 3; ++i) {
            const QString base = "REF" + QString::fromLatin1(sufixos[i]) + "_" + t;
            const QString n = QString::number(i + 1);
            c.push_back(noGrupo(CampoNaAba("db" + base, base, t == QLatin1String("BANCO") ? "Banco " + n : "Pessoal " + n,
                                      300, Referencias), grupo));
            c.push_back(noGrupo(CampoNaAba("db" + base + "_FONE", base + "_FONE", QStringLiteral("Fone"), 150, Referencias), grupo));
            c.push_back(noGrupo(CampoNaAba("db" + base + "_OBS", base + "_OBS", QStringLiteral("Obs"), 300, Referencias), grupo));
        }
    }
    // A second list, because the entries built by the loops above have to come before these in c.
    const std::vector<CampoCadastro> resto = {
        f("dbEntregaNome", "ENTREGA_NOME", QStringLiteral("Nome"), 420, Entrega),
        f("dbEntregaEndereco", "ENTREGA_ENDERECO", QStringLiteral("Endereço"), 420, Entrega),
        f("dbEntregaNumero", "ENTREGA_ENDERECO_NUMERO", QStringLiteral("Número"), 80, Entrega),
        f("dbEntregaBairro", "ENTREGA_BAIRRO", QStringLiteral("Bairro"), 300, Entrega),
        f("dbEntregaCEP", "ENTREGA_CEP", QStringLiteral("CEP"), 100, Entrega, QStringLiteral("99.999-999;1;_")),
        ComBusca(f("dbEntregaCidade", "ENTREGA_CIDADE", QStringLiteral("Cidade"), 80, Entrega)),
        PainelProprio("pnlEntregaCidade", Entrega),
        f("dbEntregaDDD", "ENTREGA_DDD", QStringLiteral("DDD"), 50, Entrega),
        f("dbEntregaFone", "ENTREGA_FONE", QStringLiteral("Fone"), 110, Entrega),
        f("dbEntregaAnotacao", "ENTREGA_ANOTACAO", QStringLiteral("Anotação"), 110, Entrega),
        noGrupo(lista(f("dbProtesto", "PROTESTO", QStringLiteral("Cliente Protestado"), 80, Parametros),
                      {QStringLiteral("Sim"), QStringLiteral("Não")}, 3),
                "Financeiro"),
        noGrupo(f("dbProtestoData", "PROTESTO_DATA", QStringLiteral("Data Protesto"), 100, Parametros,
                  QStringLiteral("!99/99/9999;1;_")),
                "Financeiro"),
        noGrupo(ComBusca(f("dbProtestoCidade", "PROTESTO_CIDADE", QStringLiteral("Cidade Cartório"), 80, Parametros)),
                "Financeiro"),
        noGrupo(PainelProprio("pnlProtestoCidade", Parametros), "Financeiro"),
        noGrupo(f("dbProtestoAnotacao", "PROTESTO_ANOTACAO", QStringLiteral("Anotação Protesto"), 420, Parametros),
                "Financeiro"),
        noGrupo(ComBusca(f("dbTransacao", "TRANSACAO", QStringLiteral("Transação Comercial"), 80, Parametros)),
                "Faturamento"),
        noGrupo(PainelProprio("pnlTransacao", Parametros), "Faturamento"),
        noGrupo(ComBusca(f("dbFormaPgto", "FORMAPGTO", QStringLiteral("Forma PGTO"), 80, Parametros)), "Faturamento"),
        noGrupo(PainelProprio("pnlFormaPgto", Parametros), "Faturamento"),
        noGrupo(ComBusca(f("dbEspecie", "ESPECIE", QStringLiteral("Espécie"), 80, Parametros)), "Faturamento"),
        noGrupo(PainelProprio("pnlEspecie", Parametros), "Faturamento"),
        noGrupo(NaoNegativo(f("dbLimite", "LIMITE", QStringLiteral("Limite Crédito"), 120, Parametros)), "Faturamento"),
        noGrupo(ComBusca(f("dbTabela", "TABELA", QStringLiteral("Tabela Preço"), 80, Parametros)), "Faturamento"),
        noGrupo(PainelProprio("pnlTabela", Parametros), "Faturamento"),
        f("dbProfissao", "PROFISSAO", QStringLiteral("Profissão"), 360, Trabalho),
        f("dbLocalTrabalho", "PROFISSAO_LOCAL_TRABALHO", QStringLiteral("Local Trabalho"), 360, Trabalho),
        f("dbAdmissao", "PROFISSAO_ADMISSAO", QStringLiteral("Admissão"), 90, Trabalho, QStringLiteral("!99/99/00;1;_")),
        f("dbCargo", "PROFISSAO_CARGO", QStringLiteral("Cargo"), 300, Trabalho),
        f("dbRendimentos", "PROFISSAO_RENDIMENTOS", QStringLiteral("Rendimentos"), 120, Trabalho),
        f("dbProfissaoCidade", "PROFISSAO_CIDADE", QStringLiteral("Cidade"), 300, Trabalho),
        f("dbProfissaoContato", "PROFISSAO_CONTATO", QStringLiteral("Contato"), 300, Trabalho),
        f("dbProfissaoFone", "PROFISSAO_FONE", QStringLiteral("Fone"), 110, Trabalho),
        noGrupo(f("dbConjuge", "CONJUGE", QStringLiteral("Nome"), 360, Trabalho), "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeProfissao", "CONJUGE_PROFISSAO", QStringLiteral("Profissão"), 300, Trabalho), "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeLocal", "CONJUGE_LOCAL_TRABALHO", QStringLiteral("Local Trabalho"), 360, Trabalho),
                "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeAdmissao", "CONJUGE_ADMISSAO", QStringLiteral("Admissão"), 90, Trabalho,
                  QStringLiteral("!99/99/00;1;_")),
                "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeFone", "CONJUGE_FONE", QStringLiteral("Fone"), 110, Trabalho), "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeRendimentos", "CONJUGE_RENDIMENTOS", QStringLiteral("Rendimentos"), 120, Trabalho),
                "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeCargo", "CONJUGE_CARGO", QStringLiteral("Cargo"), 300, Trabalho), "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeCidade", "CONJUGE_CIDADE", QStringLiteral("Cidade"), 300, Trabalho), "DADOS DO CONJUGE"),
        noGrupo(f("dbConjugeContato", "CONJUGE_CONTATO", QStringLiteral("Contato"), 300, Trabalho), "DADOS DO CONJUGE")};
    c.insert(c.end(), resto.begin(), resto.end());
    // Six dependents with three columns each: "IV" gives DEPENDENTEIV, DEPENDENTEIV_IDADE and
    // DEPENDENTEIV_GRAU.
    for (const char *r : Romanos) {
        const QString col = QStringLiteral("DEPENDENTE") + QString::fromLatin1(r);
        c.push_back(CampoNaAba("db" + col, col, QStringLiteral("Dependente ") + QString::fromLatin1(r), 360, Dependentes));
        c.push_back(CampoNaAba("db" + col + "_IDADE", col + "_IDADE", QStringLiteral("Idade"), 50, Dependentes));
        c.push_back(CampoNaAba("db" + col + "_GRAU", col + "_GRAU", QStringLiteral("Grau"), 200, Dependentes));
    }
    // The numerals of the references serve again, which limits the partners to three: SOCIOI,
    // SOCIOII and SOCIOIII.
    for (const char *r : sufixos) {
        const QString col = QStringLiteral("SOCIO") + QString::fromLatin1(r);
        c.push_back(CampoNaAba("db" + col, col, QStringLiteral("Sócio ") + QString::fromLatin1(r), 360, Socios));
        c.push_back(CampoNaAba("db" + col + "_CPF", col + "_CPF", QStringLiteral("CPF"), 150, Socios));
        c.push_back(CampoNaAba("db" + col + "_PARTICIPACAO", col + "_PARTICIPACAO", QStringLiteral("Participação %"), 60, Socios));
    }
    // CLIENTE and FANTASIA are bound a second time here under other control names, so the buyer's
    // tab shows whose buyer it is. FormKeyDown accepts a code typed in dbContatoCliente just as it
    // does in dbCliente.
    const std::vector<CampoCadastro> fim = {
        f("dbContatoCliente", "CLIENTE", QStringLiteral("Cliente"), 80, Comprador),
        [&] {
            // None of the helpers sets this flag, so a lambda called on the spot makes the entry
            // and changes it before it enters the list.
            CampoCadastro e = f("lblContatoFantasia", "FANTASIA", QStringLiteral("Fantasia"), 420, Comprador);
            e.exibe = true;
            return e;
        }(),
        f("dbCompradorNome", "COMPRADOR_NOME", QStringLiteral("Nome"), 420, Comprador),
        f("dbCompradorDDD", "COMPRADOR_DDD", QStringLiteral("DDD"), 50, Comprador),
        f("dbCompradorFone", "COMPRADOR_FONE", QStringLiteral("Fone"), 110, Comprador),
        f("dbCompradorRamal", "COMPRADOR_RAMAL", QStringLiteral("Ramal"), 80, Comprador),
        f("dbCompradorCelular", "COMPRADOR_CELULAR", QStringLiteral("Celular"), 110, Comprador),
        f("dbCompradorFuncao", "COMPRADOR_FUNCAO", QStringLiteral("Função"), 300, Comprador),
        minusculas(f("dbCompradorEmail", "COMPRADOR_EMAIL", QStringLiteral("Email"), 360, Comprador)),
        memo(f("dbCompradorAnotacao", "COMPRADOR_ANOTACAO", QStringLiteral("Anotação"), 420, Comprador)),
        PainelProprio("pnlComprador", Comprador),
        [&] {
            // the typed password, bound to no column: the save stores its hash
            CampoCadastro s = CampoNaAba(QStringLiteral("txtSenhaWeb"), QString(), QStringLiteral("Senha WEB"), 160, Web);
            s.senha = true;
            s.tamanhoMaximo = 50;
            s.nota = QStringLiteral("*A senha eh maiúscula");
            return s;
        }()};
    c.insert(c.end(), fim.begin(), fim.end());
    return d;
}

// The base works directly on the query and the dataset of the shared module. montarExtras has to
// come after it, since it looks up controls and panels made from the definition.
TCADCliente::TCADCliente(QWidget *parent) : CadastroBase(definicao(), modulo().SQL_CLIENTE, modulo().CLIENTE, parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    montarExtras();
}

TCADCliente::~TCADCliente() = default;

// The position in this list carries meaning: the combo box is filled from it and abrirSite uses
// the chosen row as an index into a fresh copy. Row 0 is blank and opens nothing, and row 1 is
// replaced there by an address that depends on the person type. Add new sites at the end.
QStringList TCADCliente::Sites()
{
    return {QString(),
            EnderecoConsulta("CONSULTAS/RECEITA", "www.receita.fazenda.gov.br"),
            EnderecoSintegra(),
            EnderecoConsulta("CONSULTAS/CREDITO", "www.spcbrasil.org.br"),
            EnderecoConsulta("CONSULTAS/ASSOCIACAO_COMERCIAL", "www.acsp.com.br"),
            EnderecoConsulta("CONSULTAS/INFORMACOES_CREDITO", "www.serasaexperian.com.br"),
            EnderecoConsulta("CONSULTAS/CEP", "buscacepinter.correios.com.br")};
}

// Builds the map address from the parts that are filled in, leaving blank ones out together with
// their comma. FullyEncoded turns spaces and accented letters into percent codes, so the text can
// travel inside an address.
QString TCADCliente::EnderecoMapa(const QString &endereco, const QString &cidade, const QString &uf, const QString &cep)
{
    QString consulta;
    // The city comes first, then the state, then the street. With Campinas, no state, "Rua A 10"
    // and CEP 13.000-000 the query becomes "Campinas,Rua A 10,13.000-000"; without a CEP it ends
    // in a comma.
    for (const QString &parte : {cidade, uf, endereco})
        if (!parte.trimmed().isEmpty())
            consulta += parte.trimmed() + QLatin1Char(',');
    if (!cep.trimmed().isEmpty())
        consulta += cep.trimmed();
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("q"), consulta);
    return EnderecoConsulta("CONSULTAS/MAPA", "maps.google.com/maps") + QLatin1Char('?') +
           q.toString(QUrl::FullyEncoded);
}

// Runs once, from the constructor, and fills the panels reserved by the definition. The buttons,
// the combo box and pnl_ultimo must all be created before the signals at the end are connected,
// because atualizarExtras and the other methods use them without testing for null.
void TCADCliente::montarExtras()
{
    auto add = [this](const char *painel, QWidget *w) { ColocarNoPainel(QString::fromLatin1(painel), w); };
    pnl_ultimo = PainelUltimo(*this, QStringLiteral("pnlUltimo"), QStringLiteral("pnl_ultimo"));
    const std::pair<const char *, const char *> nomes[] = {
        {"pnlCidade", "NOME_CIDADE"},         {"pnlZona", "NOME_ZONA"},
        {"pnlVendedor", "NOME_VENDEDOR"},     {"pnlSegmento", "NOME_SEGMENTO"},
        {"pnlPlanoContas", "NOME_CONTA"},     {"pnlEntregaCidade", "NOME_CIDADE_ENTREGA"},
        {"pnlProtestoCidade", "NOME_CIDADE_PROTESTO"}, {"pnlTransacao", "NOME_TRANSACAO"},
        {"pnlFormaPgto", "NOME_FORMA"},       {"pnlEspecie", "NOME_ESPECIE"},
        {"pnlTabela", "NOME_TABELA"}};
    for (const auto &[painelNome, campoNome] : nomes) {
        // A missing name column counts only while the dataset is open. If it is closed, the label
        // is bound by name all the same, for when the dataset is opened.
        if (!Dados().FindField(QString::fromLatin1(campoNome)) && Dados().Active())
            continue;
        NomeNoPainel(*this, QString::fromLatin1(painelNome), QString::fromLatin1(campoNome), 260);
    }
    auto botao = [this](const char *painelNome, const char *nome, const QString &rotulo) {
        return BotaoNoPainel(QString::fromLatin1(painelNome), QString::fromLatin1(nome), rotulo);
    };
    cmdProximo = botao("pnlPlanoContas", "cmdProximo", QStringLiteral("&Próximo "));
    cmdReplicar = botao("pnlBotoes", "cmdReplicar", QStringLiteral("Replicar >>> Fornecedor"));
    cmdMapa = botao("pnlBotoes", "cmdMapa", QStringLiteral("Mapa"));
    add("pnlBotoes", new QLabel(QStringLiteral("WWW Serviços On Line"), this));
    cmdOnLine = botao("pnlBotoes", "cmdOnLine", QStringLiteral(".:"));
    cboSite = new QComboBox(this);
    cboSite->setObjectName(QStringLiteral("cboSite"));
    cboSite->addItems(Sites());
    add("pnlBotoes", cboSite);
    cmdConsultaVenda = botao("pnlComprador", "cmdConsultaVenda", QStringLiteral("Consultar Venda Produtos - Verso"));
    cmdFichaContato = botao("pnlComprador", "cmdFichaContato", QStringLiteral("&Ficha Contato - Frente"));
    // The sheet is written from the loaded dataset itself, so it is not printed during an edit,
    // when it could show values that were never saved. Without the billing module a null list is
    // passed, which the printout takes as no supply list.
    connect(cmdFichaContato, &QPushButton::clicked, this, [this] {
        if (Dados().Active() && !Dados().IsEmpty() && !editando())
            Impressoes.FichaContato(*Consulta().connection(), Dados(), DMFaturamento ? &DMFaturamento->FORNECIMENTO : nullptr);
    });
    // Looked up by the control name given in the definition. The pointer may be null, so its later
    // uses test it first.
    txtSenhaWeb = qobject_cast<QLineEdit *>(controle(QStringLiteral("txtSenhaWeb")));
    if (txtSenhaWeb)
        connect(txtSenhaWeb, &QLineEdit::textEdited, txtSenhaWeb, [e = txtSenhaWeb](const QString &t) {
            // Text that is already in capitals is left alone. setText sends the cursor to the end,
            // so its place is put back: typing b in the middle of "AC" gives "AbC", which becomes
            // "ABC" with the cursor still behind the B. setText does not emit textEdited, so the
            // handler does not call itself.
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });

    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    connect(cmdReplicar, &QPushButton::clicked, this, [this] { replicar(); });
    connect(cmdMapa, &QPushButton::clicked, this, [this] { abrirMapa(); });
    connect(cmdOnLine, &QPushButton::clicked, this, [this] { AbrirFormulario(QStringLiteral("TfrmCadastro")); });
    connect(cmdConsultaVenda, &QPushButton::clicked, this, [this] {
        // The selection is written before the form opens, so it is already in place for it. With
        // no customer loaded the earlier selection stays as it was.
        if (Dados().Active() && !Dados().IsEmpty())
            ClienteSelecionado = int(Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger());
        AbrirFormulario(QStringLiteral("TCONSULTA_VENDA_CLIENTE"));
    });
    // activated is emitted only when the user picks a row, and also when the same row is picked
    // again, so one site can be opened twice in a row and filling the box opens none.
    connect(cboSite, qOverload<int>(&QComboBox::activated), this, [this](int i) { abrirSite(i); });
    // the trade name follows the name while a new customer is typed
    if (auto *razao = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbRazao"))))
        connect(razao, &QLineEdit::textEdited, this, [this](const QString &t) {
            // The name of an existing customer can be corrected without touching its trade name.
            // During an insert each keystroke in the name replaces the trade name, even one
            // already typed by hand, so the name has to be entered first.
            if (Dados().State() != DataSetState::Insert)
                return;
            Dados().FieldByName(QStringLiteral("FANTASIA")).setAsString(t);
            if (auto *fantasia = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbFantasia"))))
                fantasia->setText(t);
        });
    // Moving to another record and changing between viewing, editing and inserting both alter
    // which buttons and boxes apply, so both lead to the same refresh.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarExtras(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarExtras(); });
    // Of the single fields only PESSOA matters at once, because it decides which document box is
    // in view. Changes to the address do not refresh the cached map texts; abrirMapa does that
    // itself.
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &f) {
        if (f.compare(QLatin1String("PESSOA"), Qt::CaseInsensitive) == 0)
            atualizarExtras();
    });
}

// Called from the data source's signals, so it must only read the dataset: a write here could
// raise the same signals again. It may run a query through ufDaCidade each time, which counts when
// it is called in a loop.
void TCADCliente::atualizarExtras()
{
    ClientDataSet &ds = Dados();
    const bool temRegistro = ds.Active() && !ds.IsEmpty();
    // cmdProximo needs only the viewing state, not a loaded record, because proximo can start from
    // nothing. Replicating needs a saved customer to copy.
    const bool consulta = ds.State() == DataSetState::Browse;
    cmdProximo->setEnabled(consulta);
    cmdReplicar->setEnabled(consulta && temRegistro);
    // editando() is asked as well, so that the type is read during an insert even if the dataset
    // still counts as empty. A type other than "F" or "J", or no record at all, hides both
    // document boxes.
    const QString pessoa = temRegistro || editando() ? texto(ds, "PESSOA") : QString();
    if (QWidget *g = findChild<QWidget *>(QStringLiteral("gbFisica")))
        g->setVisible(pessoa == QLatin1String("F"));
    if (QWidget *g = findChild<QWidget *>(QStringLiteral("gbJuridica")))
        g->setVisible(pessoa == QLatin1String("J"));
    // the texts of the customer on show that the map reads
    const bool mostra = temRegistro || editando();
    mapaEndereco_ = mostra ? texto(ds, "ENDERECO") : QString();
    mapaCEP_ = mostra ? texto(ds, "CEP") : QString();
    // The city's name is not a column of the customer but a calculated one, so its absence is
    // allowed for and gives an empty text.
    Field *cidade = ds.Active() ? ds.FindField(QStringLiteral("NOME_CIDADE")) : nullptr;
    mapaCidade_ = mostra && cidade ? cidade->AsString().trimmed() : QString();
    mapaUF_ = mostra ? ufDaCidade() : QString();
}

// Takes the customer from the loaded record, so it has to be called after Carregar; the other way
// round the list would belong to the customer shown before.
void TCADCliente::carregarFornecimento() { AbrirFornecimento(Dados()); }

// The one path for showing another customer: record, supply list, then the texts and buttons that
// depend on them. The result of Carregar is not passed on; FormKeyDown, which has to report an
// unknown code, therefore calls the steps itself.
void TCADCliente::carregarCliente(const QVariant &codigo)
{
    Carregar(codigo);
    carregarFornecimento();
    atualizarExtras();
}

// Opens on the customer held in ClienteSelecionado, so whoever opens the form chooses the record
// by setting it beforehand. The first tab is selected before the focus is set because dbCliente is
// on it.
void TCADCliente::FormShow()
{
    Form::FormShow();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    carregarCliente(ClienteSelecionado);
    focar(QStringLiteral("dbCliente"));
    Connection &c = *Consulta().connection();
    AjustarGerador(c, QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("GEN_CLIENTE"));
    pnl_ultimo->setText(QString::number(UltimoCodigo(c, QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"))));
}

void TCADCliente::FormClose(CloseAction &action)
{
    // the customer stays loaded in the shared dataset for the next opener
    Form::FormClose(action);
}

// Fills the defaults of a record that is already being inserted; the user can change them before
// the save.
void TCADCliente::NovoRegistro(ClientDataSet &ds)
{
    if (PageControl)
        PageControl->setCurrentIndex(0);
    // Taken once, so the registration date and both visit dates agree even if midnight passes in
    // between. It is the date of this computer, not of the database.
    const QDate hoje = QDate::currentDate();
    auto put = [&](const char *coluna, const QVariant &v) { ds.FieldByName(QString::fromLatin1(coluna)).setValue(v); };
    put("EMPRESA", EmpresaAtual);
    put("CADASTRO", QDateTime(hoje, QTime(0, 0)));
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT CIDADE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    // The new customer starts with the city of the working company; if the company's row is not
    // found, the city is left unset.
    if (!q.IsEmpty())
        put("CIDADE", q.value(QStringLiteral("CIDADE")));
    put("CEP", QStringLiteral("00.000-000"));
    put("PESSOA", QStringLiteral("F"));
    put("CPF", QStringLiteral("00.000.00-00"));
    put("CNPJ", QStringLiteral("00.000.000/0000-00"));
    put("ATIVO", QStringLiteral("S"));
    put("BLOQUEADO", QStringLiteral("N"));
    // The purchase limit and the next visit use the same 90 days: a customer entered on 1 March
    // gets 30 May as the next visit.
    put("DIAS_LIMITE_COMPRA", 90);
    put("VISITA_DATA_ULTIMA", hoje);
    put("VISITA_DATA_PROXIMA", hoje.addDays(90));
    CarimbarAuditoria(ds);
    // Opening the list for customer 0 takes away the rows of the customer shown before and leaves
    // an open dataset to type into. AntesDeGravar later stores those rows under the code drawn for
    // the new customer.
    if (DMFaturamento)
        AbrirConsulta(DMFaturamento->SQL_FORNECIMENTO, DMFaturamento->FORNECIMENTO, {EmpresaAtual, 0});
    // Text left in the box from another record would otherwise be hashed and stored for this new
    // customer.
    if (txtSenhaWeb)
        txtSenhaWeb->clear();
}

// The calculated NOME_UF is tried first because it costs no query. When it is missing or blank,
// the state is looked up by the city code now in the record, which during an edit may be a newly
// typed one.
QString TCADCliente::ufDaCidade()
{
    ClientDataSet &ds = Dados();
    if (Field *f = ds.FindField(QStringLiteral("NOME_UF")); f && !f->AsString().trimmed().isEmpty())
        return f->AsString().trimmed();
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT UF FROM CIDADE WHERE CIDADE = :CIDADE"));
    q.setParam(QStringLiteral("CIDADE"), ds.FieldByName(QStringLiteral("CIDADE")).Value());
    q.Open();
    return dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed();
}

// The permission is tested first, and without it the data checks do not run, so the user gets no
// warnings about fields that could not be saved anyway.
bool TCADCliente::Validar() { return PermissaoAlterar() && ValidarDados(); }

// Checks only the document that belongs to the person type: the CPF for "F", the CNPJ and the
// state registration for "J". With any other type it returns true without looking at a document.
// The first problem found ends the check.
bool TCADCliente::ValidarDados()
{
    ClientDataSet &ds = Dados();
    const QString pessoa = texto(ds, "PESSOA");
    // Puts the cursor in the field at fault, shows the message and returns false, so that a check
    // can refuse the save in a single return statement.
    auto recusa = [this](const char *controle, const QString &aviso) {
        focar(QString::fromLatin1(controle));
        Dialogs::Warning(aviso);
        return false;
    };
    if (pessoa == QLatin1String("F")) {
        const QString cpf = ds.FieldByName(QStringLiteral("CPF")).AsString();
        // The punctuation is removed before the test for blank, because a masked document with
        // nothing typed can still hold its dots and dash. That way the user is asked to enter the
        // number instead of being told it is invalid.
        if (RemoverCaracteresEspeciais(cpf).trimmed().isEmpty())
            return recusa("dbCPF", QStringLiteral("Atenção: Informe o CPF !!!"));
        if (!CHKCpf(cpf))
            return recusa("dbCPF", QStringLiteral("Atenção: CPF Inválido !!!"));
        return true;
    }
    if (pessoa != QLatin1String("J"))
        return true;
    const QString cnpj = ds.FieldByName(QStringLiteral("CNPJ")).AsString();
    if (RemoverCaracteresEspeciais(cnpj).trimmed().isEmpty())
        return recusa("dbCNPJ", QStringLiteral("Atenção: Informe o CNPJ"));
    if (!CHKCgc(cnpj))
        return recusa("dbCNPJ", QStringLiteral("Atenção: CNPJ Inválido !!!"));
    const QString inscricao = texto(ds, "INSCRICAO");
    // The rule for a state registration depends on the state, hence the call to ufDaCidade. An
    // empty number is accepted without a warning.
    if (!inscricao.isEmpty() && !ValidarIE(inscricao, ufDaCidade())) {
        // a warning only: the save goes on
        focar(QStringLiteral("dbInscricao"));
        Dialogs::Warning(QStringLiteral("Atenção: Inscriçao Estadual Inválida !!!"));
    }
    return true;
}

// Runs before the record is written and may still change its columns. The account is created on
// the connection passed in, so that its rows belong to the same save as the customer.
void TCADCliente::AntesDeGravar(Connection &c, ClientDataSet &ds, bool inserindo)
{
    // A save that failed halfway may have left notices behind; they must not turn up after the
    // next one.
    avisos_.clear();
    focarNome_ = false;
    // the web password only as its salted hash
    const QString senha = txtSenhaWeb ? NormalizarSenha(txtSenhaWeb->text()) : QString();
    // An empty box leaves SENHA_WEB alone, so saving other changes keeps the password already
    // stored.
    if (!senha.isEmpty())
        ds.FieldByName(QStringLiteral("SENHA_WEB")).setAsString(GuardarSenha(senha));
    // the supply list goes with the customer, rows typed for a new one under its drawn code
    if (DMFaturamento)
        GravarFornecimento(DMFaturamento->FORNECIMENTO, ds.FieldByName(QStringLiteral("CLIENTE")).Value());
    // Only a new customer gets an account; its number goes into the record before that is written,
    // so both are stored by one save. The notices are kept for DepoisDeGravar, so no dialog holds
    // up an unfinished save.
    if (inserindo) {
        const ContasCliente::ContaDoCliente conta =
            ContasCliente::IncluirPlanoContasCliente(c, EmpresaAtual, texto(ds, "CLIENTE"), texto(ds, "RAZAO"));
        ds.FieldByName(QStringLiteral("PLANO_CONTAS")).setValue(conta.plano);
        avisos_ = conta.avisos;
        focarNome_ = conta.focarNome;
    }
}

// Tag 3 is the edit command and tag 6 the cancel command, matching keys F3 and F6. Cancelling is
// handled entirely here because three things have to be undone together: the record, the pending
// rows of the supply list and the typed password. If the user answers no, nothing is undone.
void TCADCliente::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 6) {
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar ?"))) {
            dados.Cancel();
            if (DMFaturamento && DMFaturamento->FORNECIMENTO.Active())
                DMFaturamento->FORNECIMENTO.CancelUpdates();
            if (txtSenhaWeb)
                txtSenhaWeb->clear();
        }
        AtualizarBotoes();
        return;
    }
    CadastroBase::Manutencao(dados, tag);
    // The state is tested after the base has run, because the base may have declined to start the
    // edit. New records get their audit stamp in NovoRegistro instead.
    if (tag == 3 && dados.State() == DataSetState::Edit)
        CarimbarAuditoria(dados);
}

void TCADCliente::Excluir(ClientDataSet &dados)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão ?")))
        return;
    ApagarRegistro(dados);
}

// Only a DbError is turned into a message and a false result; any other exception passes on to the
// caller.
bool TCADCliente::Grava()
{
    try {
        return CadastroBase::Grava();
    } catch (const DbError &e) {
        // the record is back as typed; nothing of the save was written
        MostrarRecusa(e);
        AtualizarBotoes();
        return false;
    }
}

void TCADCliente::DepoisDeGravar(bool inserindo)
{
    if (txtSenhaWeb)
        txtSenhaWeb->clear();
    // Read again from the table instead of counted up, so customers saved meanwhile at other
    // stations are included.
    pnl_ultimo->setText(
        QString::number(UltimoCodigo(*Consulta().connection(), QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"))));
    for (const QString &a : avisos_)
        Dialogs::Information(a);
    avisos_.clear();
    // After an insert the cursor goes to the name if creating the account asked for that,
    // otherwise to the code, ready for the next search. After an edit it stays where it is.
    if (inserindo)
        focar(focarNome_ ? QStringLiteral("dbRazao") : QStringLiteral("dbCliente"));
    atualizarExtras();
}

void TCADCliente::Listagem()
{
    if (Dados().Active() && !Dados().IsEmpty())
        Impressoes.FichaCadastral(*Consulta().connection(), Dados());
}

// Replaces the record on show without asking about unsaved typing; the caller settles that
// beforehand, as FormKeyDown does with PodeDescartar.
void TCADCliente::AbrirPesquisa()
{
    // The leading :: is needed because this method hides the free function of the same name. An
    // empty answer means nothing was picked, and the customer on show stays.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
    activateWindow();
    if (codigo.isEmpty())
        return;
    if (PageControl)
        PageControl->setCurrentIndex(0);
    focar(QStringLiteral("dbCliente"));
    carregarCliente(codigo.toLongLong());
}

// Returns true when the cursor must stay in the document field: the number is invalid, or a new
// customer's number is already taken. It returns false for a blank number, leaving that to
// ValidarDados at the save. It reads the control's text and not the dataset's column.
bool TCADCliente::verificarDocumento(bool cpf)
{
    auto *edit = qobject_cast<QLineEdit *>(controle(cpf ? QStringLiteral("dbCPF") : QStringLiteral("dbCNPJ")));
    if (!edit)
        return false;
    const QString valor = edit->text();
    if (RemoverCaracteresEspeciais(valor).trimmed().isEmpty())
        return false;
    if (!(cpf ? CHKCpf(valor) : CHKCgc(valor))) {
        Dialogs::Error(cpf ? QStringLiteral("ATENÇÃO: VERIFIQUE O CPF INFORMADO !")
                           : QStringLiteral("ATENÇÃO: VERIFIQUE O CNPJ INFORMADO !"));
        edit->setFocus();
        return true;
    }
    // The search for a duplicate is made only during an insert; an existing customer would find
    // its own row.
    if (Dados().State() != DataSetState::Insert)
        return false;
    ::Query q(Consulta().connection());
    q.setSQL(cpf ? QStringLiteral("SELECT CLIENTE,FANTASIA,RAZAO FROM CLIENTE WHERE CPF = :DOCUMENTO")
                 : QStringLiteral("SELECT CLIENTE,FANTASIA,RAZAO FROM CLIENTE WHERE CNPJ = :DOCUMENTO"));
    // found whatever punctuation was typed
    q.setParam(QStringLiteral("DOCUMENTO"), cpf ? CPFArmazenado(valor) : CNPJArmazenado(valor));
    q.Open();
    if (q.IsEmpty())
        return false;
    Dialogs::Information(QStringLiteral("ATENÇAO: JA EXISTE UM CLIENTE CADASTRADO COM ESTE %1 \rCODIGO :")
                             .arg(cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ")) +
                         dbvalue::toString(q.value(QStringLiteral("CLIENTE"))) + QStringLiteral("\rNOME : ") +
                         dbvalue::toString(q.value(QStringLiteral("FANTASIA"))).trimmed());
    edit->setFocus();
    return true;
}

// Goes by code and not by counting, so gaps do no harm: after customer 7 comes 12 if 8 to 11 do
// not exist. With no customer loaded the search starts above 0 and finds the lowest positive code.
void TCADCliente::proximo()
{
    const QVariant atual =
        Dados().Active() && !Dados().IsEmpty() ? Dados().FieldByName(QStringLiteral("CLIENTE")).Value() : QVariant(0);
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("select first 1 cliente from cliente where cliente > :cliente_atual order by cliente"));
    q.setParam(QStringLiteral("cliente_atual"), atual);
    q.Open();
    // Past the highest code there is no row, and code 0 is loaded instead. Otherwise the query has
    // one row with one column, which is the code.
    carregarCliente(q.IsEmpty() ? QVariant(0) : q.rows().front().front());
}

// Unlike replicar, this neither asks the user nor searches for an existing supplier itself, so a
// caller that needs either has to do it first. The new code is left in FornecedorSelecionado as
// well as returned.
int TCADCliente::IncluirFornecedor()
{
    const long long codigo = ContasCliente::IncluirFornecedor(*Consulta().connection(), Dados(), EmpresaAtual);
    FornecedorSelecionado = int(codigo);
    Dialogs::Information(QStringLiteral("Fornecedor Código :") + QString::number(codigo) + QStringLiteral("\r") +
                     texto(Dados(), "RAZAO") + QStringLiteral("\r Gerado com sucesso !"));
    return int(codigo);
}

// Works on a saved record only, so that the supplier is never copied from half-typed data. The
// checks run from the cheapest to the final question, and nothing is written before the user
// agrees.
void TCADCliente::replicar()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty() || editando())
        return;
    // The type decides which of the two documents identifies the customer among the suppliers, so
    // without "F" or "J" the search could not be made.
    const QString pessoa = texto(ds, "PESSOA");
    if (pessoa != QLatin1String("F") && pessoa != QLatin1String("J")) {
        Dialogs::Information(QStringLiteral("Informe o tipo pessoa [F] = Fisica | [J] = Juridica"));
        return;
    }
    Connection &c = *Consulta().connection();
    const QVariant existente = ContasCliente::FornecedorComDocumento(c, pessoa, ds.FieldByName(QStringLiteral("CPF")).AsString(),
                                                                      ds.FieldByName(QStringLiteral("CNPJ")).AsString());
    // A supplier with the same document is not copied again, but it becomes the selected one, just
    // as a new copy would.
    if (!existente.isNull()) {
        Dialogs::Information(QStringLiteral("CPF/CNPJ do Cliente Já existe no Cadastro de fornecedores!!!\rCódigo :") +
                             dbvalue::toString(existente));
        FornecedorSelecionado = int(dbvalue::toInt(existente));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Replicação ?")))
        return;
    // the supplier and its account, one transaction; told after it
    const ContasCliente::Copia r = ContasCliente::ReplicarFornecedor(c, ds, EmpresaAtual);
    FornecedorSelecionado = int(r.codigo);
    Dialogs::Information(QStringLiteral("Fornecedor Código :") + QString::number(r.codigo) + QStringLiteral("\r") +
                     texto(ds, "RAZAO") + QStringLiteral("\r Gerado com sucesso !"));
    for (const QString &a : r.avisos)
        Dialogs::Information(a);
}

void TCADCliente::abrirSite(int indice)
{
    const QStringList sites = Sites();
    // Row 0 is the blank entry of the combo box; the upper bound protects the index into the list.
    if (indice <= 0 || indice >= sites.size())
        return;
    // Every row but the first real one opens its address as listed. Row 1 needs the person type,
    // because the lookup for an individual and for a company have different addresses; without a
    // type the user is told to enter it.
    if (indice != 1) {
        AbrirSite(sites[indice].trimmed());
        return;
    }
    const QString pessoa = Dados().Active() && !Dados().IsEmpty() ? texto(Dados(), "PESSOA") : QString();
    if (pessoa == QLatin1String("F") || pessoa == QLatin1String("J"))
        AbrirSite(EnderecoReceita(pessoa));
    else
        Dialogs::Information(QStringLiteral("Informe se o cliente [J] = Juridica  |  [F] = Fisica"));
}

// The cached texts are refreshed first, because typing in the address or CEP alone does not
// trigger atualizarExtras. During an edit the map therefore follows the values now in the record.
void TCADCliente::abrirMapa()
{
    atualizarExtras();
    AbrirSite(EnderecoMapa(mapaEndereco_, mapaCidade_, mapaUF_, mapaCEP_));
}

// True means the key is used up, false lets it go on to the focused control. The order of the
// tests matters: the two code fields come first, then the documents, then F1, and only what is
// left reaches the base.
bool TCADCliente::FormKeyDown(QKeyEvent *e)
{
    // With no focused control the name is empty and matches none of the fields below.
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool campoCodigo = foco == QLatin1String("dbCliente") || foco == QLatin1String("dbContatoCliente");
    if (campoCodigo && e->key() == Qt::Key_F1 && foco == QLatin1String("dbCliente")) {
        // what was typed into the record goes only when the user agrees
        if (!PodeDescartar()) {
            focar(foco);
            return true;
        }
        AbrirPesquisa();
        return true;
    }
    // During an insert the code field is not a search, so Enter there falls through to the
    // ordinary handling.
    if (campoCodigo && enter && Dados().State() != DataSetState::Insert) {
        bool ok = false;
        // The code is read before PodeDescartar, so nothing that discarding does to the box can
        // change which customer is loaded. The cast relies on both code fields being line edits.
        const long long codigo = qobject_cast<QLineEdit *>(focusWidget())->text().trimmed().toLongLong(&ok);
        if (!PodeDescartar()) {
            focar(foco);
            return true;
        }
        // Blank text or "12a" fails the conversion, and Carregar is then not called at all. The
        // supply list is reopened even on failure, so that it matches whatever record the dataset
        // now holds.
        if (!ok || !Carregar(codigo)) {
            Dialogs::Information(QStringLiteral("Atenção: Código Não Encontrado No Sistema !!!"));
            carregarFornecimento();
            focar(foco);
            return true;
        }
        carregarFornecimento();
        atualizarExtras();
        // The key goes straight to Form, past CadastroBase, because the code has already been
        // dealt with here.
        return Form::FormKeyDown(e);
    }
    // When the document raises no objection, Enter falls through to the base at the end like in
    // any other field.
    if (enter && (foco == QLatin1String("dbCPF") || foco == QLatin1String("dbCNPJ"))) {
        if (verificarDocumento(foco == QLatin1String("dbCPF")))
            return true; // the cursor stays in the document
    }
    // A field without an entry in Buscas is not taken here, and its F1 goes on to the base.
    if (e->key() == Qt::Key_F1 && editando()) {
        if (BuscarNoCampo(*this, Buscas))
            return true;
    }
    // Outside an edit F1 is swallowed, since a picked answer would have no open record to go into.
    // dbCliente is the exception, handled at the top.
    if (e->key() == Qt::Key_F1 && !editando())
        return true;
    // Tested before the base gets the key, because Enter and the arrows have to make new lines and
    // move inside the note. Other keys, such as F5, still reach the base from these fields.
    if ((foco == QLatin1String("dbAnotacao") || foco == QLatin1String("dbCompradorAnotacao")) &&
        (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Escape))
        return false; // the memo keeps its keys
    return CadastroBase::FormKeyDown(e);
}

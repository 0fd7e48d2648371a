// The tables of the main menu against the menu as it is described, and the
// module switches' decision.
#include "expected_menu.h"

#include "core/data/dberror.h"
#include "core/mainmenu/main_menu_items.h"
#include "tests/core/ui/print_qt.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString texto(const char *s) { return QString::fromUtf8(s); }

QStringList linhas(const char *bloco) { return texto(bloco).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

QString tipo(const ItemMenu &i)
{
    switch (i.acao) {
    case AcaoMenu::Abrir:
        return i.oculto ? QStringLiteral("oculto") : QStringLiteral("abrir");
    case AcaoMenu::VerificarItem:
        return QStringLiteral("item");
    case AcaoMenu::SomenteSupervisor:
        return QStringLiteral("supervisor");
    case AcaoMenu::SomenteSuperAdministrador:
        return QStringLiteral("administrador");
    case AcaoMenu::EmDesenvolvimento:
        return QStringLiteral("desenvolvimento");
    case AcaoMenu::EscolherContador:
        return QStringLiteral("contador");
    case AcaoMenu::Sair:
        return QStringLiteral("sair");
    default:
        return QStringLiteral("?");
    }
}

QString tipo(const ComandoMenu &c)
{
    switch (c.acao) {
    case AcaoMenu::Abrir:
        return QStringLiteral("abrir");
    case AcaoMenu::VerificarItem:
        return QStringLiteral("item");
    case AcaoMenu::SomenteSuper:
        return QStringLiteral("super");
    case AcaoMenu::TrocarEmpresa:
        return QStringLiteral("empresa");
    case AcaoMenu::AbrirEmSeguida:
        return QStringLiteral("seguida");
    case AcaoMenu::IniciarAndroid:
        return QStringLiteral("android");
    case AcaoMenu::EscolherContador:
        return QStringLiteral("contador");
    default:
        return QStringLiteral("?");
    }
}

void compararEmOrdem(const QStringList &obtido, const QStringList &esperado)
{
    for (qsizetype i = 0; i < qMin(obtido.size(), esperado.size()); ++i)
        EXPECT_EQ(obtido[i], esperado[i]) << "linha " << i + 1;
    EXPECT_EQ(obtido.size(), esperado.size());
}

// the leaf's group and the groups above it, up to the menu bar
QStringList caminho(const ItemMenu &item)
{
    QStringList c;
    for (const ItemMenu *i = &item; *i->pai; i = ItemMenuPrincipal(texto(i->pai)))
        c.prepend(texto(i->pai));
    return c;
}

} // namespace

TEST(MainMenuItems, EveryLeafIsAsDescribed)
{
    QStringList obtido;
    for (const ItemMenu &i : ItensMenuPrincipal())
        if (FolhaMenu(i))
            obtido << QStringList{texto(i.nome), texto(i.pai), texto(i.legenda), texto(i.classe), tipo(i)}.join(QLatin1Char('|'));
    compararEmOrdem(obtido, linhas(kFolhasEsperadas));

    // captions carry no widening blanks at either end
    for (const ItemMenu &i : ItensMenuPrincipal())
        EXPECT_EQ(texto(i.legenda), texto(i.legenda).trimmed()) << i.nome;
}

TEST(MainMenuItems, FiguresOfTheTree)
{
    QStringList barra;
    int folhasArvore = 0, folhasRapido = 0, verificadas = 0, ocultas = 0;
    for (const ItemMenu &i : ItensMenuPrincipal()) {
        if (!*i.pai)
            barra << texto(i.nome);
        if (!FolhaMenu(i))
            continue;
        const QStringList c = caminho(i);
        (c.value(0) == QLatin1String("MNURapido") ? folhasRapido : folhasArvore)++;
        verificadas += i.acao == AcaoMenu::VerificarItem;
        ocultas += i.oculto;
    }
    // nine entries of the tree, the quick menu after "C&ontador" and before "F&echar"
    EXPECT_EQ(barra, (QStringList{"MNUArquivos", "MNULancamentos", "MNUConsultas", "Grafico", "MNURelatorios",
                                  "MNUFerramentas", "MNUGerencial", "MNUContador", "MNURapido", "MNUFechar"}));
    EXPECT_EQ(folhasArvore, 307); // with the objects register and the orders by company name under "&C - Serviços", the older batch form and an entry for each command whose form nothing else opens
    EXPECT_EQ(folhasRapido, 4);
    EXPECT_EQ(verificadas, 38); // the route register and the correspondence labels ask AcessoMenu too
    EXPECT_EQ(ocultas, 1);
    EXPECT_TRUE(ItemMenuPrincipal(QStringLiteral("MNUDemonstrativoICMSErrado"))->oculto);
}

// Alt and a letter opens one entry of the bar, and a letter one entry of an
// open group, never the first of two
TEST(MainMenuItems, TheAcceleratorsOfEachGroupAreDistinct)
{
    QHash<QString, QMap<QChar, QString>> letras; // by group
    for (const ItemMenu &i : ItensMenuPrincipal()) {
        const QString legenda = texto(i.legenda);
        const qsizetype e = legenda.indexOf(QLatin1Char('&'));
        if (!*i.pai)
            ASSERT_GE(e, 0) << i.nome; // every entry of the bar has one
        if (e < 0)
            continue;
        const QChar letra = legenda.at(e + 1).toUpper();
        QMap<QChar, QString> &doGrupo = letras[texto(i.pai)];
        EXPECT_FALSE(doGrupo.contains(letra)) << legenda.toStdString() << " e " << doGrupo.value(letra).toStdString();
        doGrupo.insert(letra, legenda);
    }
}

TEST(MainMenuItems, TreeIsWellFormed)
{
    QSet<QString> nomes, grupos, gruposComItens;
    for (const ItemMenu &i : ItensMenuPrincipal()) {
        const QString nome = texto(i.nome);
        SCOPED_TRACE(nome.toStdString());
        EXPECT_FALSE(nomes.contains(nome.toUpper())) << "nome repetido";
        nomes.insert(nome.toUpper());
        if (*i.pai) {
            EXPECT_TRUE(grupos.contains(texto(i.pai))) << "grupo ausente ou depois do item";
            gruposComItens.insert(texto(i.pai));
        }
        if (!FolhaMenu(i))
            grupos.insert(nome);
        EXPECT_EQ(ItemMenuPrincipal(nome.toLower()), &i);
        // every leaf that opens a form names it; the others none
        const bool abreFormulario = i.acao != AcaoMenu::Submenu && i.acao != AcaoMenu::EmDesenvolvimento &&
                                    i.acao != AcaoMenu::Sair && i.acao != AcaoMenu::EscolherContador;
        EXPECT_EQ(*i.classe != '\0', abreFormulario);
    }
    EXPECT_EQ(gruposComItens, grupos) << "grupo vazio";
    EXPECT_EQ(ItemMenuPrincipal(QStringLiteral("MNUNaoExiste")), nullptr);

    for (const ComandoMenu &c : ComandosMenuPrincipal()) {
        EXPECT_FALSE(nomes.contains(texto(c.nome).toUpper())) << c.nome;
        EXPECT_EQ(ComandoMenuPrincipal(texto(c.nome).toUpper()), &c);
    }
}

// An entry named after a command runs it: it opens what the command opens,
// and the forms the command opens take the entry's rights
TEST(MainMenuItems, EntriesThatRunACommand)
{
    int comComando = 0;
    for (const ItemMenu &i : ItensMenuPrincipal()) {
        const ComandoMenu *c = ComandoDoItem(i);
        if (!c)
            continue;
        SCOPED_TRACE(i.nome);
        ++comComando;
        EXPECT_EQ(texto(c->nome), texto(i.nome) + QStringLiteral("Click"));
        EXPECT_EQ(texto(i.classe), texto(c->classe));
        // the entry's own action is its check: the command's, or the item check
        EXPECT_TRUE(i.acao == c->acao || i.acao == AcaoMenu::VerificarItem);
        for (const char *classe : {c->classe, c->classeSeguinte})
            if (*classe) {
                const std::vector<const ItemMenu *> itens = ItensDoFormulario(texto(classe));
                EXPECT_NE(std::find(itens.begin(), itens.end(), &i), itens.end()) << classe;
            }
    }
    EXPECT_GT(comComando, 0);
    EXPECT_EQ(ComandoDoItem(*ItemMenuPrincipal(QStringLiteral("MNUContador"))), nullptr); // a group runs nothing
    EXPECT_EQ(ComandoDoItem(*ItemMenuPrincipal(QStringLiteral("MNUPedidos"))), nullptr);

    // the accountant's five exports take the rights of the entry that chooses among them
    const ItemMenu *exportacao = ItemMenuPrincipal(QStringLiteral("MNUExportacaoSistemaCerprosoft"));
    ASSERT_NE(exportacao, nullptr);
    for (const char *sistema : {"1", "2", "3", "4", "5"}) {
        const std::vector<const ItemMenu *> itens = ItensDoFormulario(ClasseSistemaContador(texto(sistema)));
        EXPECT_NE(std::find(itens.begin(), itens.end(), exportacao), itens.end()) << sistema;
    }
    // the cost update opens after the labels and by an entry of its own
    const std::vector<const ItemMenu *> custo = ItensDoFormulario(QStringLiteral("TAtualiza_Custo"));
    QStringList nomes;
    for (const ItemMenu *i : custo)
        nomes << texto(i->nome);
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{"MNUAtualizaCusto", "MNUMalaDireta"}));
}

TEST(MainMenuItems, CommandsAreAsDescribed)
{
    QStringList obtido;
    for (const ComandoMenu &c : ComandosMenuPrincipal())
        obtido << QStringList{texto(c.nome), texto(c.classe), tipo(c)}.join(QLatin1Char('|'));
    compararEmOrdem(obtido, linhas(kComandosEsperados));
    EXPECT_STREQ(ComandoMenuPrincipal(QStringLiteral("MNUMalaDiretaClick"))->classeSeguinte, "TAtualiza_Custo");
}

TEST(MainMenuItems, ModuleSwitchesAreAsDescribed)
{
    QStringList obtido;
    for (const ChaveModulo &c : ChavesModulo()) {
        QStringList itens;
        for (const char *i : c.itens) {
            itens << texto(i);
            EXPECT_NE(ItemMenuPrincipal(texto(i)), nullptr) << i;
        }
        obtido << texto(c.coluna) + QLatin1Char('|') + itens.join(QLatin1Char(' '));
    }
    compararEmOrdem(obtido, linhas(kChavesEsperadas));
}

// for each column: that column "N" and every other "S" hides exactly the
// entries the column names; MODULO_SPED "N" hides exactly the two fiscal
// adjustment entries
TEST(MainMenuItems, EachSwitchHidesItsEntries)
{
    struct Caso {
        QString coluna;
        QSet<QString> ocultos;
    };
    QList<Caso> casos;
    for (const QString &l : linhas(kChavesEsperadas)) {
        const QStringList partes = l.split(QLatin1Char('|'));
        const QStringList itens = partes[1].split(QLatin1Char(' '));
        casos << Caso{partes[0], QSet<QString>(itens.begin(), itens.end())};
    }
    casos << Caso{QStringLiteral("MODULO_SPED"), {QStringLiteral("MNULancamentoAjustesFiscal"), QStringLiteral("MNUCadastroAjustesFiscal")}};

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.coluna.toStdString());
        const auto valor = [&](const QString &coluna) { return coluna == caso.coluna ? QStringLiteral("N") : QStringLiteral("S"); };
        QSet<QString> ocultos;
        for (const ItemMenu &i : ItensMenuPrincipal())
            if (VisivelNosModulos(texto(i.nome), valor) == false)
                ocultos.insert(texto(i.nome));
        EXPECT_EQ(ocultos, caso.ocultos);
    }
}

TEST(MainMenuItems, SwitchValuesAndTheFiscalAdjustments)
{
    struct Caso {
        const char *item, *fiscal, *sped, *faturamento, *producao;
        std::optional<bool> visivel;
    };
    const Caso casos[] = {
        {"MNULancamentoAjustesFiscal", "S", "S", "S", "S", true},
        {"MNULancamentoAjustesFiscal", "N", "S", "S", "S", false}, // SPED does not override the fiscal switch
        {"MNUCadastroAjustesFiscal", "S", "", "S", "S", false},     // SPED must read "S"
        {"MNUCadastroAjustesFiscal", "S", " s ", "S", "S", true},
        {"MNUNotaFiscalEntrada", " n", "S", "S", "S", false},       // trimmed, any case
        {"MNUNotaFiscalEntrada", "", "", "", "", true},              // only "N" hides
        {"MNULancamentoFormulacaoComposicao", "S", "S", "S", "N", false},
        {"MNULancamentoFormulacaoComposicao", "S", "S", "N", "S", false},
        {"MNULancamentoFormulacaoComposicao", "S", "S", "S", "S", true},
        {"MNUDemonstrativoICMSErrado", "N", "N", "N", "N", std::nullopt}, // no switch names it
        {"MNUClientes", "N", "N", "N", "N", std::nullopt},
        {"", "N", "N", "N", "N", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.fiscal + "/" + c.sped + "/" + c.faturamento + "/" + c.producao);
        const auto valor = [&](const QString &coluna) {
            if (coluna == QLatin1String("MODULO_FISCAL"))
                return texto(c.fiscal);
            if (coluna == QLatin1String("MODULO_SPED"))
                return texto(c.sped);
            if (coluna == QLatin1String("MODULO_FATURAMENTO"))
                return texto(c.faturamento);
            if (coluna == QLatin1String("MODULO_PRODUCAO"))
                return texto(c.producao);
            return QStringLiteral("S");
        };
        EXPECT_EQ(VisivelNosModulos(texto(c.item), valor), c.visivel);
    }
}

TEST(MainMenuItems, AccountantSystemChoice)
{
    const std::pair<const char *, const char *> casos[] = {
        {"1", "TfrmSerproSoft"}, {"2", "TfrmAsterSoft"}, {"3", "TfrmDominioSistemas"}, {"4", "TfrmMasterMaq"},
        {"5", "TfrmNasajon"},    {" 3 ", "TfrmDominioSistemas"}, {"0", ""}, {"6", ""}, {"-1", ""}, {"99999", ""},
    };
    for (const auto &[sistema, classe] : casos)
        EXPECT_EQ(ClasseSistemaContador(texto(sistema)), texto(classe)) << sistema;
    for (const char *invalido : {"", "abc", "1.5", "2a"})
        EXPECT_THROW(ClasseSistemaContador(texto(invalido)), ConvertError) << invalido;
}

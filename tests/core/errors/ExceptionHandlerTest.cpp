// The application-wide handler: what it shows, the reconnect request after a
// connection failure, the installed hooks, and that it never throws.
#include "core/errors/ExceptionHandler.h"
#include "core/db/Firebird.h"
#include "core/errors/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace voxa;

namespace {

// The recorder exists before each test body runs, so boxes are collected instead of waiting for a
// user.
class HandlerTest : public ::testing::Test {
protected:
    // Both functions are global, and some tests install lambdas that capture locals by reference.
    // Left in place, they would be called after those locals are gone.
    void TearDown() override {
        setReconnectHandler({});
        setExceptionHook({});
    }
    ScriptedDialogs dialogs;
};

// A lost connection as the handler sees it. The leading code and the status vector agree, and the
// wording leads to the Reconnect action.
std::exception_ptr connectionLost() {
    return std::make_exception_ptr(db::FbError(u"Unable to complete network request to host \"srv\"."_qs,
                                               -902, 335544721, {1, 335544721, 0}));
}

} // namespace

TEST_F(HandlerTest, ShowsTheTranslatedBox) {
    AppException(std::make_exception_ptr(DatasetError(u"Field 'X' must have a value"_qs)));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, u"Atenção"_qs);
    EXPECT_EQ(dialogs.shown()[0].text, u"O Campo 'X' deve ser preenchido!!"_qs);
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::Ok);
}

TEST_F(HandlerTest, InternalFaultIsReportedAndTheProgramGoesOn) {
    handleException(std::make_exception_ptr(std::out_of_range("vector")));
    // std::bad_cast is not a std::logic_error, yet it counts as an internal fault too. The second
    // box also proves that the handler still works after the first fault.
    handleException(std::make_exception_ptr(std::bad_cast()));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(u"Erro de violação de compartilhamento de Memória."_qs));
}

TEST_F(HandlerTest, ConnectionFailureShowsThenAsksTheDataModuleToReconnect) {
    std::vector<QString> order;
    // Records how many boxes had been shown at the moment of the call. The single entry "reconnect
    // after 1" thus proves both the order and that there was only one attempt.
    setReconnectHandler(
        [&] { order.push_back(u"reconnect after "_qs + QString::number(dialogs.shown().size())); });
    handleException(connectionLost());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_qs));
    // The box first, then one clean reconnect.
    EXPECT_EQ(order, std::vector<QString>{u"reconnect after 1"_qs});
}

TEST_F(HandlerTest, FailedReconnectIsReportedWithoutThrowing) {
    // Throws the very kind of error that asks for a reconnect. If its report asked for another,
    // the handler would call itself without end.
    setReconnectHandler([] {
        throw db::FbError(u"Unable to complete network request to host \"srv\"."_qs, -902, 335544721,
                          {1, 335544721, 0});
    });
    EXPECT_NO_THROW(handleException(connectionLost()));
    // The failure box and the box of the failed reconnect; no loop of reconnects.
    ASSERT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(HandlerTest, NoReconnectWithoutAConnectionFailure) {
    int reconnects = 0;
    setReconnectHandler([&] { ++reconnects; });
    handleException(std::make_exception_ptr(std::runtime_error("other")));
    EXPECT_EQ(reconnects, 0);
}

TEST_F(HandlerTest, InstalledHookReceivesTheExceptionUntilTheHandlerIsInstalled) {
    int ownHandler = 0;
    // While a hook is set it replaces the handler completely, so no box appears.
    setExceptionHook([&](std::exception_ptr) { ++ownHandler; });
    handleException(std::make_exception_ptr(std::runtime_error("first")));
    EXPECT_EQ(ownHandler, 1);
    EXPECT_TRUE(dialogs.shown().empty());

    // Installing removes the earlier hook. The second call must change nothing: the counter stays
    // at 1 and the next error gives exactly one box.
    INSTALA_TRATADOR_EXCECAO();
    INSTALA_TRATADOR_EXCECAO();
    handleException(std::make_exception_ptr(std::runtime_error("second")));
    EXPECT_EQ(ownHandler, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, u"O seguinte erro ocorreu...\rErro:second"_qs);
}

TEST_F(HandlerTest, HookThatThrowsFallsBackToTheHandler) {
    // The box reports the hook's own exception, "hook failed", instead of letting it escape from
    // handleException.
    setExceptionHook([](std::exception_ptr) { throw std::runtime_error("hook failed"); });
    EXPECT_NO_THROW(handleException(std::make_exception_ptr(std::runtime_error("x"))));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(u"hook failed"_qs));
}

TEST_F(HandlerTest, TraduzErroIbShowsUnknownCodesToo) {
    // Takes the error object itself, not an exception_ptr, and shows the box directly.
    TRADUZ_ERRO_IB(db::FbError(u"violation of CHECK constraint"_qs, -297, 335544558, {1, 335544558, 0}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(u"335544558"_qs));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(u"violation of CHECK constraint"_qs));
}

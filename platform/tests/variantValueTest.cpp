// ToRowValue: which VARIANT kinds become which RowValue alternative, and the
// kinds that are refused.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/variantValue.h"

namespace {

using Orv::OS::Win32::Com::Wmi::RowValue;
using Orv::OS::Win32::Com::Wmi::ToRowValue;

struct OwnedVariant {
    OwnedVariant() { VariantInit(&value); }
    ~OwnedVariant() { VariantClear(&value); }
    VARIANT value;
};

template <class T>
SAFEARRAY* vectorOf(VARTYPE inputType, const std::vector<T>& inputElements) {
    SAFEARRAY* array = SafeArrayCreateVector(inputType, 0, static_cast<ULONG>(inputElements.size()));
    for (LONG i = 0; i < static_cast<LONG>(inputElements.size()); ++i) {
        T element = inputElements[static_cast<std::size_t>(i)];
        if constexpr (std::is_same_v<T, BSTR>) {
            SafeArrayPutElement(array, &i, element);  // copies the text
        } else {
            SafeArrayPutElement(array, &i, &element);
        }
    }
    return array;
}

struct Case {
    const char* name;
    std::function<void(VARIANT&)> make;
    RowValue expected;
};

TEST(ToRowValue, ConvertsTheSupportedKinds) {
    const Case cases[] = {
        {"null", [](VARIANT& v) { V_VT(&v) = VT_NULL; }, std::string()},
        {"text", [](VARIANT& v) { V_VT(&v) = VT_BSTR; V_BSTR(&v) = SysAllocString(L"Gr\u00FC\u00DFe "); },
         std::string("Gr\xC3\xBC\xC3\x9F" "e ")},
        {"i1", [](VARIANT& v) { V_VT(&v) = VT_I1; V_I1(&v) = -5; }, std::int64_t{-5}},
        {"i2", [](VARIANT& v) { V_VT(&v) = VT_I2; V_I2(&v) = -300; }, std::int64_t{-300}},
        {"i4", [](VARIANT& v) { V_VT(&v) = VT_I4; V_I4(&v) = -70000; }, std::int64_t{-70000}},
        {"i8", [](VARIANT& v) { V_VT(&v) = VT_I8; V_I8(&v) = std::numeric_limits<LONGLONG>::min(); },
         std::int64_t{std::numeric_limits<std::int64_t>::min()}},
        {"int", [](VARIANT& v) { V_VT(&v) = VT_INT; V_INT(&v) = -1; }, std::int64_t{-1}},
        {"ui1", [](VARIANT& v) { V_VT(&v) = VT_UI1; V_UI1(&v) = 200; }, std::uint64_t{200}},
        {"ui2", [](VARIANT& v) { V_VT(&v) = VT_UI2; V_UI2(&v) = 65535; }, std::uint64_t{65535}},
        {"ui4", [](VARIANT& v) { V_VT(&v) = VT_UI4; V_UI4(&v) = 0xFFFFFFFFu; }, std::uint64_t{0xFFFFFFFFu}},
        {"ui8", [](VARIANT& v) { V_VT(&v) = VT_UI8; V_UI8(&v) = ~0ull; }, std::uint64_t{~0ull}},
        {"uint", [](VARIANT& v) { V_VT(&v) = VT_UINT; V_UINT(&v) = 7; }, std::uint64_t{7}},
        {"bool", [](VARIANT& v) { V_VT(&v) = VT_BOOL; V_BOOL(&v) = VARIANT_TRUE; }, std::uint64_t{1}},
        {"texts",
         [](VARIANT& v) {
             V_VT(&v) = VT_ARRAY | VT_BSTR;
             BSTR a = SysAllocString(L"a"), b = SysAllocString(L" b");
             V_ARRAY(&v) = vectorOf<BSTR>(VT_BSTR, {a, b});
             SysFreeString(a);
             SysFreeString(b);
         },
         std::vector<std::string>{"a", " b"}},
        {"signedList", [](VARIANT& v) { V_VT(&v) = VT_ARRAY | VT_I4; V_ARRAY(&v) = vectorOf<LONG>(VT_I4, {-1, 2}); },
         std::vector<std::int64_t>{-1, 2}},
        {"unsignedList",
         [](VARIANT& v) { V_VT(&v) = VT_ARRAY | VT_UI1; V_ARRAY(&v) = vectorOf<BYTE>(VT_UI1, {1, 255}); },
         std::vector<std::uint64_t>{1, 255}},
        {"emptyList", [](VARIANT& v) { V_VT(&v) = VT_ARRAY | VT_UI2; V_ARRAY(&v) = vectorOf<USHORT>(VT_UI2, {}); },
         std::vector<std::uint64_t>{}},
    };
    for (const Case& c : cases) {
        OwnedVariant variant;
        c.make(variant.value);
        EXPECT_EQ(ToRowValue(variant.value), c.expected) << c.name;
    }
}

TEST(ToRowValue, RefusesOtherKindsWithTheirNumber) {
    struct Refused {
        std::function<void(VARIANT&)> make;
        const char* message;
    };
    static LONG target = 5;
    const Refused cases[] = {
        {[](VARIANT& v) { V_VT(&v) = VT_EMPTY; }, "[WmiExecutor] Unsupported variant type. 0"},
        {[](VARIANT& v) { V_VT(&v) = VT_R8; V_R8(&v) = 1.5; }, "[WmiExecutor] Unsupported variant type. 5"},
        {[](VARIANT& v) { V_VT(&v) = VT_DATE; V_DATE(&v) = 0; }, "[WmiExecutor] Unsupported variant type. 7"},
        {[](VARIANT& v) { V_VT(&v) = VT_ARRAY | VT_R8; V_ARRAY(&v) = vectorOf<double>(VT_R8, {1.0}); },
         "[WmiExecutor] Unsupported variant type. 8197"},
        {[](VARIANT& v) { V_VT(&v) = VT_BYREF | VT_I4; V_I4REF(&v) = &target; },
         "[WmiExecutor] Unsupported variant type. 16387"},
    };
    for (const Refused& c : cases) {
        OwnedVariant variant;
        c.make(variant.value);
        try {
            ToRowValue(variant.value);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
